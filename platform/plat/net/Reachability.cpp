// Route checks by UDP connect, and the scripted flags.
#include "platform/plat/net/Reachability.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform/plat/net/BareHost.h"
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

}  // namespace

HostReachability::HostReachability(std::string host, Resolver resolver, RouteCheck routeCheck)
    : host_(bareHost(host)), resolver_(std::move(resolver)), routeCheck_(std::move(routeCheck)) {}

bool HostReachability::readingWaits() const {
  sockaddr_storage address;
  socklen_t length = 0;
  return !host_.empty() && !isPlaceholderHost(host_) && !numericAddress(host_, &address, &length);
}

Reachability::Flags HostReachability::failed(const FailedStep& step) {
  unreachable_ = whyUnreachable(step, routeCheck_ && routeCheck_());
  return 0;
}

Reachability::Flags HostReachability::currentFlags() {
  unreachable_.reset();
  if (host_.empty() || isPlaceholderHost(host_)) return 0;
  sockaddr_storage address;
  socklen_t length = 0;
  // No route to the address: a connect would fail as with a network that cannot be reached.
  const FailedStep noRoute = FailedStep::connect(ENETUNREACH);
  if (numericAddress(host_, &address, &length))
    return hasRouteTo(address, length) ? kReachable : failed(noRoute);
  const NameLookup lookup = resolver_ ? resolver_(host_) : NameLookup{{}, NameLookupFailure::NoAnswer};
  for (const std::string& resolved : lookup.addresses) {
    if (!numericAddress(resolved, &address, &length)) {
      Log("reachability: the resolver gave \"%s\", which is no address", resolved.c_str());
      continue;
    }
    return hasRouteTo(address, length) ? kReachable : failed(noRoute);
  }
  const bool answered = lookup.failure == NameLookupFailure::None;
  return failed(FailedStep::lookUp(answered ? NameLookupFailure::NoSuchName : lookup.failure));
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
