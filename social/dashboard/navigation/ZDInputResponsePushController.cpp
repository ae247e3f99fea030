// ZDInputResponsePushController: loading the page and pushing or presenting it.
#include "social/dashboard/navigation/ZDInputResponsePushController.h"

#include "social/dashboard/navigation/ZDControllerLoader.h"

// Turns a tap into a page shown on a navigation controller, pushed or modal as chosen at
// construction. The name is kept rather than the page, so each tap loads again, and the controller
// is held weakly until then.
ns::Ref<ZDInputResponsePushController> ZDInputResponsePushController::responseWithControllerName(
    std::string controllerName, ui::NavigationController* navController, bool showAsModal) {
  return ns::make<ZDInputResponsePushController>(std::move(controllerName), navController, showAsModal);
}

ZDInputResponsePushController::ZDInputResponsePushController(std::string controllerName,
                                                             ui::NavigationController* navController,
                                                             bool showAsModal)
    : mControllerName(std::move(controllerName)), mNavController(navController), mShowAsModal(showAsModal) {}

void ZDInputResponsePushController::respondToInput() {
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load(mControllerName);
  // The lock keeps the controller alive through the call below. The load has already run by now,
  // even when the controller turns out to be gone.
  ns::Ref<ui::NavigationController> navController = mNavController.lock();
  if (!page || !navController) return;
  if (mShowAsModal) {
    navController->presentModalViewController(std::move(page), true);
  } else {
    navController->pushViewController(std::move(page), true);
  }
}
