// The offline page.
#include "social/dashboard/pages/ZDMustBeOnlineErrorController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/foundation/common/ZDCallbackable.h"

namespace {

// The observer's delegate target: it reaches the page without keeping it, since the page keeps the
// observer.
class ReachabilityReceiver final : public ns::Object, public ZDCallbackable {
 public:
  explicit ReachabilityReceiver(ZDMustBeOnlineErrorController* page) : mPage(page) {}

  // Reports reach the page while it lives in a page stack.
  bool canReceiveCallbacksNow() override {
    ns::Ref<ZDMustBeOnlineErrorController> page = mPage.lock();
    return page && page->navigationController() != nullptr;
  }
  void statusChanged(const ns::Value& status, const ns::Value& /*unused*/) {
    if (ns::Ref<ZDMustBeOnlineErrorController> page = mPage.lock()) page->onReachabilityStatusChanged(status.intValue());
  }

 private:
  ns::Weak<ZDMustBeOnlineErrorController> mPage;
};

}  // namespace

void ZDMustBeOnlineErrorController::viewWillAppear(bool animated) {
  ZDDeadEndErrorController::viewWillAppear(animated);
  auto receiver = ns::make<ReachabilityReceiver>(this);
  mReachabilityObserver = ZDPointer<ZDReachabilityObserver>(
      new ZDReachabilityObserver(ZDDelegate(receiver.get(), &ReachabilityReceiver::statusChanged)));
  setTitle("You're Offline");
  navigationItem().setHidesBackButton(true);
}

void ZDMustBeOnlineErrorController::onReachabilityStatusChanged(int status) {
  if (status == 0) return;
  if (ui::NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}
