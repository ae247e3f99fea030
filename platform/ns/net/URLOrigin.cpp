// The origin of a URL.
#include "platform/ns/net/URLOrigin.h"

#include <utility>

#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/net/CanonicalHost.h"

namespace ns {
namespace {

std::optional<int> defaultPort(const std::string& scheme) {
  if (scheme == "https") return 443;
  if (scheme == "http") return 80;
  return std::nullopt;
}

}  // namespace

std::optional<URLOrigin> URLOrigin::of(const URL& url) {
  const std::string written = url.host();
  if (written.empty()) return std::nullopt;
  // URL::host leaves out an IPv6 address's brackets: a host with a colon was one.
  const plat::CanonicalHost host =
      plat::canonicalHost(written.find(':') == std::string::npos ? written : "[" + written + "]");
  if (!host) return std::nullopt;
  const std::string scheme = asciiLowercase(url.scheme());
  std::string text = scheme + "://" + host.text;
  // URL::port reads the digits as a number, so "047101" is 47101.
  const std::optional<int> port = url.port();
  if (port && port != defaultPort(scheme)) text += ":" + std::to_string(*port);
  const bool bracketed = host.text.starts_with('[');
  return URLOrigin(std::move(text), bracketed ? host.text.substr(1, host.text.size() - 2) : host.text);
}

std::optional<URLOrigin> URLOrigin::ofText(std::string_view text) {
  const std::optional<URL> url = URL::URLWithString(text);
  return url ? of(*url) : std::nullopt;
}

bool isSameOrigin(const URL& one, const URL& other) {
  const std::optional<URLOrigin> origin = URLOrigin::of(one);
  return origin && origin == URLOrigin::of(other);
}

}  // namespace ns
