// ZDReachabilityObserver: a reachability observer that passes each report on to a delegate, which
// receives the current status as a number. It registers itself with ZDReachability when made and
// unregisters when destroyed (made without the singleton, it logs and hears nothing). Main run loop.
#pragma once

#include "social/core/requests/ZDIReachabilityObserver.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDSmartObject.h"

class ZDReachabilityObserver final : public ZDIReachabilityObserver, public ZDSmartObject {
 public:
  explicit ZDReachabilityObserver(const ZDDelegate& delegate);
  ~ZDReachabilityObserver() override;

  void onGameServerReachabilityChanges(NetworkReachability previous, NetworkReachability current) override;

 private:
  ZDDelegate mDelegate;
};
