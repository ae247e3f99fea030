// Reachability reports to a delegate.
#include "social/core/requests/ZDReachabilityObserver.h"

#include "social/core/requests/ZDReachability.h"
#include "social/foundation/common/ZDLog.h"

// Adapts the observer interface to a delegate, registering with the ZDReachability instance that
// exists at construction; one initialized later is not joined.
ZDReachabilityObserver::ZDReachabilityObserver(const ZDDelegate& delegate) : mDelegate(delegate) {
  if (ZDReachability* reachability = ZDReachability::Instance()) {
    reachability->addObserver(this);
  } else {
    ZDLog("reachability observer made without reachability; it will hear nothing");
  }
}

ZDReachabilityObserver::~ZDReachabilityObserver() {
  // Looks the instance up again because it may have been shut down or replaced since; removing an
  // unknown observer does nothing.
  if (ZDReachability* reachability = ZDReachability::Instance()) reachability->removeObserver(this);
}

// Drops the previous status: a move from cellular to Wi-Fi invokes the delegate with 2 alone.
void ZDReachabilityObserver::onGameServerReachabilityChanges(NetworkReachability,
                                                             NetworkReachability current) {
  mDelegate.invoke(ns::Value(static_cast<int>(current)));
}
