// Route checks by UDP connect, and the scripted flags.
#include "platform/plat/net/Reachability.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/plat/net/NetworkRoute.h"
#include "platform/plat/net/PlaceholderHost.h"
#include "platform/plat/system/Log.h"

namespace plat {
namespace {

// The port only names a destination for connect; nothing is sent to it.
constexpr std::uint16_t kProbePort = 80;

// A socket address for a numeric address; false when the text is not one.
bool numericAddress(const std::string& text, sockaddr_storage* address, socklen_t* length) {
  std::memset(address, 0, sizeof *address);
  auto* v4 = reinterpret_cast<sockaddr_in*>(address);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(kProbePort);
    *length = sizeof(sockaddr_in);
    return true;
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(address);
  if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(kProbePort);
    *length = sizeof(sockaddr_in6);
    return true;
  }
  return false;
}

// A literal IPv6 host comes in brackets in URLs.
std::string withoutBrackets(const std::string& host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
  return host;
}

}  // namespace

std::vector<std::string> HostReachability::systemResolver(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return {};
  std::vector<std::string> addresses;
  for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw =
        entry->ai_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr);
    if (inet_ntop(entry->ai_family, raw, text, sizeof text) != nullptr) addresses.emplace_back(text);
  }
  ::freeaddrinfo(found);
  return addresses;
}

HostReachability::HostReachability(std::string host, Resolver resolver, RouteCheck routeCheck)
    : host_(withoutBrackets(host)), resolver_(std::move(resolver)), routeCheck_(std::move(routeCheck)) {}

Reachability::Flags HostReachability::currentFlags() {
  hostNotFound_ = false;
  if (host_.empty() || isPlaceholderHost(host_)) return 0;
  sockaddr_storage address;
  socklen_t length = 0;
  if (numericAddress(host_, &address, &length)) return hasRouteTo(address, length) ? kReachable : 0;
  for (const std::string& resolved : resolver_ ? resolver_(host_) : std::vector<std::string>()) {
    if (!numericAddress(resolved, &address, &length)) {
      Log("reachability: the resolver gave \"%s\", which is no address", resolved.c_str());
      continue;
    }
    return hasRouteTo(address, length) ? kReachable : 0;
  }
  // Offline, no name resolves: only a machine with a route elsewhere tells that this one does not.
  hostNotFound_ = routeCheck_ ? routeCheck_() : false;
  return 0;
}

ScriptedReachability::ScriptedReachability(std::vector<Flags> flags) : queued_(flags.begin(), flags.end()) {}

Reachability::Flags ScriptedReachability::currentFlags() {
  ++readCount_;
  if (queued_.empty()) return 0;
  Flags flags = queued_.front();
  if (queued_.size() > 1) queued_.pop_front();
  return flags;
}

}  // namespace plat
