// ZDIReachabilityObserver: what ZDReachability tells its observers, and the status it reports.
#pragma once

// Whether the game server can be reached, and over which link.
enum NetworkReachability : int {
  NotReachable = 0,      // or only after a connection that is not up
  ReachableViaWWAN = 1,  // the cellular link
  ReachableViaWiFi = 2,  // any other link
};

class ZDIReachabilityObserver {
 public:
  virtual ~ZDIReachabilityObserver() = default;

  // Called on the main run loop for every flags report, also when previous equals current.
  virtual void onGameServerReachabilityChanges(NetworkReachability previous, NetworkReachability current) = 0;
};
