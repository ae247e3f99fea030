// Route look-ups by UDP connect.
#include "platform/plat/net/NetworkRoute.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace plat {
namespace {

// The port only names a destination for connect; nothing is sent to it.
constexpr std::uint16_t kRouteProbePort = 80;

// The address must be a numeric literal of the given family: text that inet_pton refuses gives
// false without asking the kernel. Any family other than AF_INET is taken as IPv6.
bool routesTo(int family, const char* address) {
  sockaddr_storage storage;
  std::memset(&storage, 0, sizeof storage);
  socklen_t length = 0;
  if (family == AF_INET) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(kRouteProbePort);
    if (inet_pton(AF_INET, address, &v4->sin_addr) != 1) return false;
    length = sizeof(sockaddr_in);
  } else {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(kRouteProbePort);
    if (inet_pton(AF_INET6, address, &v6->sin6_addr) != 1) return false;
    length = sizeof(sockaddr_in6);
  }
  return hasRouteTo(storage, length);
}

}  // namespace

bool hasRouteTo(const sockaddr_storage& address, socklen_t length) {
  const int probe = ::socket(address.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // No socket for this family, as on a machine without IPv6, counts as no route.
  if (probe < 0) return false;
  const bool routed = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  ::close(probe);
  return routed;
}

// IPv6 is asked only when IPv4 has no route, so one family with a route is enough, and false means
// both failed.
bool hasNetworkRoute() { return routesTo(AF_INET, "192.0.2.1") || routesTo(AF_INET6, "2001:db8::1"); }

}  // namespace plat
