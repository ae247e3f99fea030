// The origin of a URL.
#include "platform/ns/net/URLOrigin.h"

#include <utility>

#include "platform/ns/strings/AsciiText.h"

namespace ns {
namespace {

std::optional<int> defaultPort(const std::string& scheme) {
  if (scheme == "https") return 443;
  if (scheme == "http") return 80;
  return std::nullopt;
}

}  // namespace

std::optional<URLOrigin> URLOrigin::of(const URL& url) {
  std::string host = asciiLowercase(url.host());
  if (host.empty()) return std::nullopt;
  const std::string scheme = asciiLowercase(url.scheme());
  std::string text = scheme + "://" + (host.find(':') == std::string::npos ? host : "[" + host + "]");
  // URL::port reads the digits as a number, so "047101" is 47101.
  const std::optional<int> port = url.port();
  if (port && port != defaultPort(scheme)) text += ":" + std::to_string(*port);
  return URLOrigin(std::move(text), std::move(host));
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
