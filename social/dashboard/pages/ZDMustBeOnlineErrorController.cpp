// The offline page.
#include "social/dashboard/pages/ZDMustBeOnlineErrorController.h"

#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/dashboard/pages/ZDPageReachabilityReceiver.h"

// Shows the offline page and removes it when the connection returns. Each appearance makes a new
// reachability observer, whose reports come back through ZDPageReachabilityReceiver to
// onReachabilityStatusChanged, and that pops the stack on any status but 0.
void ZDMustBeOnlineErrorController::viewWillAppear(bool animated) {
  ZDDeadEndErrorController::viewWillAppear(animated);
  // Assigning replaces the observer of an earlier appearance. The receiver holds the page weakly,
  // so keeping the observer here makes no cycle.
  mReachabilityObserver = ZDPageReachabilityReceiver<ZDMustBeOnlineErrorController>::observerFor(this);
  setTitle("You're Offline");
  navigationItem().setHidesBackButton(true);
}

void ZDMustBeOnlineErrorController::onReachabilityStatusChanged(int status) {
  if (status == 0) return;
  if (ui::NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}
