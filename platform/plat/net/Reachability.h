// plat::Reachability: can a host be reached, as the platform's reachability flags say. Reading the
// flags is synchronous; the run-loop side (checking again later, reporting changes) is
// ns::NetworkReachability.
//
// HostReachability resolves the host (through an injectable resolver) and asks the kernel for a route
// to its first address with a UDP connect, which sends no packet: reachable (0x2) or nothing (0). A
// placeholder host (platform/plat/net/PlaceholderHost.h) and an empty one read 0 without resolving.
// A name that resolves to nothing while the machine has a route elsewhere reads 0 as well, and
// hostNotFound() says why: the name is wrong, not the network.
// ScriptedReachability plays a queue of flags for tests. Neither is thread-safe.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/plat/net/NetworkRoute.h"

namespace plat {

class Reachability {
 public:
  using Flags = std::uint32_t;
  // The platform's bit values.
  static constexpr Flags kReachable = 0x2;
  static constexpr Flags kConnectionRequired = 0x4;
  static constexpr Flags kIsWWAN = 0x40000;

  virtual ~Reachability() = default;

  // The flags as they stand now.
  virtual Flags currentFlags() = 0;
  // Whether the last currentFlags found that the host's name resolves to nothing on a machine that
  // is online.
  virtual bool hostNotFound() const { return false; }
};

class HostReachability final : public Reachability {
 public:
  // Numeric addresses ("127.0.0.1", "::1") for a host name; empty when it does not resolve.
  using Resolver = std::function<std::vector<std::string>(const std::string& host)>;

  // The system's resolver (getaddrinfo). Only ever called for a host that is not a numeric address
  // and not a placeholder.
  static std::vector<std::string> systemResolver(const std::string& host);
  // Whether the machine is online (plat::hasNetworkRoute); asked only after a name did not resolve.
  using RouteCheck = std::function<bool()>;

  explicit HostReachability(std::string host, Resolver resolver = &HostReachability::systemResolver,
                            RouteCheck routeCheck = &hasNetworkRoute);

  const std::string& host() const { return host_; }
  Flags currentFlags() override;
  bool hostNotFound() const override { return hostNotFound_; }

 private:
  std::string host_;
  Resolver resolver_;
  RouteCheck routeCheck_;
  bool hostNotFound_ = false;
};

class ScriptedReachability final : public Reachability {
 public:
  // Reads the queued flags one per call; the last one stays once the queue is down to it. 0 when
  // nothing was ever queued.
  explicit ScriptedReachability(std::vector<Flags> flags = {});

  void push(Flags flags) { queued_.push_back(flags); }
  Flags currentFlags() override;
  bool hostNotFound() const override { return hostNotFound_; }
  void setHostNotFound(bool notFound) { hostNotFound_ = notFound; }
  // How many times the flags were read.
  int readCount() const { return readCount_; }

 private:
  std::deque<Flags> queued_;
  int readCount_ = 0;
  bool hostNotFound_ = false;
};

}  // namespace plat
