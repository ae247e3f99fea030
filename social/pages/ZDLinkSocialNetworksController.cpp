// The link-networks page and its once-per-process mark.
#include "pages/ZDLinkSocialNetworksController.h"

#include "ui/NavigationController.h"

namespace {

// Remembers for the whole process that the page's view has loaded, until the mark is invalidated,
// and reports the end of the flow once when the page goes away.
bool gSessionSeenLinkSocialNetworksScreen = false;

}  // namespace

ns::Ref<ZDLinkSocialNetworksController> ZDLinkSocialNetworksController::page() {
  return ns::Ref<ZDLinkSocialNetworksController>::adopt(new ZDLinkSocialNetworksController());
}

bool ZDLinkSocialNetworksController::hasSessionSeenLinkSocialNetworksScreen() {
  return gSessionSeenLinkSocialNetworksScreen;
}

void ZDLinkSocialNetworksController::invalidateSessionSeenLinkSocialNetworksScreen() {
  gSessionSeenLinkSocialNetworksScreen = false;
}

void ZDLinkSocialNetworksController::viewDidLoad() { gSessionSeenLinkSocialNetworksScreen = true; }

void ZDLinkSocialNetworksController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  // Covered by a page pushed over it, the flow goes on.
  ui::NavigationController* stack = navigationController();
  // A page with no stack counts as closed. When another page is on top, completed_ stays false, so
  // a later disappearance can still report.
  if (completed_ || (stack != nullptr && stack->topViewController() != this)) return;
  // Set before the callback, so that a disappearance the callback causes cannot run it again.
  completed_ = true;
  complete_.invoke();
}
