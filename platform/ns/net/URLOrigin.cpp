// Comparing the origins of URLs.
#include "platform/ns/net/URLOrigin.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ns {
namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct Origin {
  std::string scheme;
  std::string host;
  int port = 0;
  bool operator==(const Origin&) const = default;
};

Origin originOf(const URL& url) {
  const std::string scheme = lowered(url.scheme());
  const int defaultPort = scheme == "https" ? 443 : scheme == "http" ? 80 : -1;
  return {scheme, lowered(url.host()), url.port().value_or(defaultPort)};
}

}  // namespace

bool isSameOrigin(const URL& one, const URL& other) { return originOf(one) == originOf(other); }

}  // namespace ns
