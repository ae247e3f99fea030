// The reserved placeholder domain.
#include "platform/plat/net/PlaceholderHost.h"

#include <strings.h>

namespace plat {

bool isPlaceholderHost(std::string_view host) {
  if (host.ends_with('.')) host.remove_suffix(1);
  constexpr std::string_view kDomain = "example";
  if (host.size() < kDomain.size()) return false;
  std::string_view tail = host.substr(host.size() - kDomain.size());
  if (strncasecmp(tail.data(), kDomain.data(), kDomain.size()) != 0) return false;
  return host.size() == kDomain.size() || host[host.size() - kDomain.size() - 1] == '.';
}

}  // namespace plat
