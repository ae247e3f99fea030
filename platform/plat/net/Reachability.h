// plat::Reachability: can a host be reached, as the platform's reachability flags say. Reading the
// flags is synchronous; the run-loop side (checking again later, reporting changes, and reading a
// target whose reading waits on a thread of its own) is ns::NetworkReachability.
//
// HostReachability resolves the host (through an injectable resolver) and asks the kernel for a route
// to its first address with a UDP connect, which sends no packet: reachable (0x2) or nothing (0). A
// placeholder host (platform/plat/net/PlaceholderHost.h) and an empty one read 0 without resolving.
// When a server is named but cannot be reached, unreachable() says why (plat::whyUnreachable): the
// name does not exist, no name server answered, no route to its address, or no network at all.
// Reading a host name waits as long as the resolver waits for its name servers (readingWaits).
// ScriptedReachability plays a queue of flags for tests. Neither is thread-safe: one thread at a
// time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/plat/net/NameLookup.h"
#include "platform/plat/net/NetworkRoute.h"
#include "platform/plat/net/Unreachable.h"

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
  // Whether currentFlags may wait on the world outside the process (a name look-up): such a target
  // is read on a thread of its own, never on a thread that must not wait.
  virtual bool readingWaits() const { return false; }
  // Why the last currentFlags found the named server unreachable; nothing when it was reachable or
  // no server is named.
  virtual std::optional<Unreachable> unreachable() const { return std::nullopt; }
};

class HostReachability final : public Reachability {
 public:
  // The addresses of a host name, or why there are none (plat::lookUpName by default). Only ever
  // called for a host that is not a numeric address and not a placeholder.
  using Resolver = std::function<NameLookup(const std::string& host)>;
  // Whether the machine has a route beyond itself (plat::hasNetworkRoute); asked only when the
  // server cannot be reached.
  using RouteCheck = std::function<bool()>;

  explicit HostReachability(std::string host, Resolver resolver = &lookUpName,
                            RouteCheck routeCheck = &hasNetworkRoute);

  const std::string& host() const { return host_; }
  Flags currentFlags() override;
  // True for a host name: its reading looks the name up. An address literal, a placeholder or no
  // host reads without waiting (a route look-up asks the kernel alone).
  bool readingWaits() const override;
  std::optional<Unreachable> unreachable() const override { return unreachable_; }

 private:
  // 0, with the reason the step failed.
  Flags failed(const FailedStep& step);

  std::string host_;
  Resolver resolver_;
  RouteCheck routeCheck_;
  std::optional<Unreachable> unreachable_;
};

class ScriptedReachability final : public Reachability {
 public:
  // Reads the queued flags one per call; the last one stays once the queue is down to it. 0 when
  // nothing was ever queued.
  explicit ScriptedReachability(std::vector<Flags> flags = {});

  void push(Flags flags) { queued_.push_back(flags); }
  Flags currentFlags() override;
  std::optional<Unreachable> unreachable() const override { return unreachable_; }
  void setUnreachable(std::optional<Unreachable> why) { unreachable_ = why; }
  // How many times the flags were read.
  int readCount() const { return readCount_; }

 private:
  std::deque<Flags> queued_;
  int readCount_ = 0;
  std::optional<Unreachable> unreachable_;
};

}  // namespace plat
