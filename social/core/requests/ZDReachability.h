// ZDReachability: the process-wide watch on the game server's host (the host of the "server-url"
// setting). It keeps the current status and tells every registered observer, in registration order,
// of every flags report: the periodic checks that found a change, and updateNetworkReachabilityNow.
// A host name is looked up on a thread of its own (ns::NetworkReachability), never on the main
// thread: until its first answer the status reads not reachable and hasChecked() false, and the
// answer comes as a report.
//
// Lifecycle: absent until Initialize (which replaces any earlier instance), present until Shutdown.
// Observers are not owned and must unregister before they go; Shutdown tells them nothing.
// Main run loop only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/net/NetworkReachability.h"
#include "platform/plat/net/Reachability.h"
#include "social/core/requests/ZDIReachabilityObserver.h"

class ZDReachability {
 public:
  // Watches the host of "server-url" (a placeholder or missing URL reads as not reachable).
  static void Initialize();
  // Watches through the given target instead (tests script flags or inject a resolver).
  static void Initialize(std::unique_ptr<plat::Reachability> target);
  // Makes the watch Initialize() uses for the server's host; none restores the host check. Tests
  // install one to script what the client's own start-up watches.
  using TargetFactory = std::function<std::unique_ptr<plat::Reachability>(const std::string& host)>;
  static void setTargetFactory(TargetFactory factory);
  static void Shutdown();
  // The instance, or null.
  static ZDReachability* Instance();

  // The status for platform flags: reachable without a new connection (reachable, and connection
  // not required or over the cellular link) gives 1 on the cellular link and 2 otherwise; else 0.
  static NetworkReachability statusForFlags(plat::Reachability::Flags flags);

  ZDReachability(const ZDReachability&) = delete;
  ZDReachability& operator=(const ZDReachability&) = delete;
  ~ZDReachability();

  NetworkReachability status() const { return mStatus; }
  // Whether a check has answered: false only while the first look-up of the server's name is out.
  bool hasChecked() const { return mTarget.hasFlags(); }
  // Whether a look-up of the server's name is out.
  bool isChecking() const { return mTarget.isChecking(); }
  bool isGameServerReachable() const { return mStatus != NotReachable; }
  // Why the last check found the game server unreachable (its name does not exist, no name server
  // answered, no route to it, no network); nothing when it was reachable or none is configured.
  std::optional<plat::Unreachable> gameServerUnreachable() const { return mTarget.unreachable(); }

  // Appends, duplicates included.
  void addObserver(ZDIReachabilityObserver* observer);
  // Removes the first entry equal to observer; does nothing when there is none.
  void removeObserver(ZDIReachabilityObserver* observer);

  // Reports the flags as they stand now: read at once where that waits on nothing; for a host name,
  // the last ones its look-ups found, with a new look-up started whose answer is reported when it
  // changes them.
  void updateNetworkReachabilityNow();

 private:
  explicit ZDReachability(std::unique_ptr<plat::Reachability> target);

  static std::unique_ptr<ZDReachability>& instance();
  static TargetFactory& targetFactory();
  void applyFlags(plat::Reachability::Flags flags);

  ns::NetworkReachability mTarget;
  NetworkReachability mStatus = NotReachable;
  std::vector<ZDIReachabilityObserver*> mObservers;
};
