// The origin of a URL, as text.
#include "platform/ns/net/URLOrigin.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace ns {
namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<int> defaultPort(const std::string& scheme) {
  if (scheme == "https") return 443;
  if (scheme == "http") return 80;
  return std::nullopt;
}

}  // namespace

std::string originOf(const URL& url) {
  const std::string host = lowered(url.host());
  if (host.empty()) return {};
  const std::string scheme = lowered(url.scheme());
  std::string origin = scheme + "://" + (host.find(':') == std::string::npos ? host : "[" + host + "]");
  // URL::port reads the digits as a number, so "047101" is 47101.
  const std::optional<int> port = url.port();
  if (port && port != defaultPort(scheme)) origin += ":" + std::to_string(*port);
  return origin;
}

bool isSameOrigin(const URL& one, const URL& other) {
  const std::string origin = originOf(one);
  return !origin.empty() && origin == originOf(other);
}

}  // namespace ns
