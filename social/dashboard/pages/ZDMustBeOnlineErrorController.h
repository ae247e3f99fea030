// ZDMustBeOnlineErrorController: the dead-end page for a screen that needs the server
// ("MustBeOnlineError", layout of the same name): titled "You're Offline", no back button, and it
// pops itself (animated) as soon as reachability reports the server reachable again. It watches
// reachability from each appearance until it goes. Main thread.
#pragma once

#include "social/core/requests/ZDReachabilityObserver.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/foundation/common/ZDPointer.h"

class ZDMustBeOnlineErrorController final : public ZDDeadEndErrorController {
 public:
  ZDMustBeOnlineErrorController() : ZDDeadEndErrorController("MustBeOnlineError") {}

  void viewWillAppear(bool animated) override;
  // A reachability report: any status but 0 (not reachable) pops the page.
  void onReachabilityStatusChanged(int status);

 private:
  ~ZDMustBeOnlineErrorController() override = default;

  ZDPointer<ZDReachabilityObserver> mReachabilityObserver;
};
