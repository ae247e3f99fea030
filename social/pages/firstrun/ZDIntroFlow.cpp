// The intro flow's shared steps.
#include "social/pages/firstrun/ZDIntroFlow.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/firstrun/ZDAccountFlowPage.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"
#include "social/pages/firstrun/ZDLinkSocialNetworksController.h"

namespace zd_intro {

namespace {
// Left and top caps of the button image: the edges keep their shape and the part past the caps
// stretches.
constexpr int kButtonCap = 7;
}  // namespace

void closeFlow() {
  // Each way of ending the flow has to pass through here, or error screens that were turned off
  // for it would stay off after the modal is gone.
  ZuraDuzav::allowErrorScreens(true);
  ZuraDuzav::dismissRootControllerOrItsModal();
}

void finishFlow() {
  ZuraDuzav::startLocationManagerIfAllowed();
  closeFlow();
}

void setActiveContainerFullscreen(bool fullscreen, bool animated) {
  if (ZDIntroNavigationController* intro = ZDIntroNavigationController::activeIntroNavigationController())
    intro->setFullscreenFrame(fullscreen, animated);
}

void stretchButtonBackground(ui::View& view, int tag) {
  // The cast gives null both for a tag that isn't found and for a view that isn't a button, and
  // both are passed over.
  if (auto* button = dynamic_cast<ui::Button*>(view.viewWithTag(tag))) stretchButtonBackground(*button);
}

void stretchButtonBackground(ui::Button& button) {
  ns::Ref<ui::Image> image = button.backgroundImageForState(ui::ControlState::Normal);
  if (image)
    button.setBackgroundImage(image->stretchableImage(kButtonCap, kButtonCap), ui::ControlState::Normal);
}

bool pushLinkSocialNetworks(ui::ViewController& from, const ZDDelegate& complete) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("LinkSocialNetworks");
  // Null when nothing was loaded and also when the page loaded is of another class.
  ns::Ref<ZDLinkSocialNetworksController> link(dynamic_cast<ZDLinkSocialNetworksController*>(loaded.get()));
  ui::NavigationController* stack = from.navigationController();
  // Checked before anything is changed, so after false the stack is as it was and the caller can
  // go on without this page.
  if (!link || stack == nullptr) return false;
  link->setCompleteDelegate(complete);
  stack->pushViewController(link, true);
  return true;
}

void pushLoginPage(ui::ViewController& from, const char* name, const ZDDelegate& completion,
                   const ZDDelegate& cancel) {
  ns::Ref<ui::ViewController> login = ZDControllerLoader::load(name);
  ui::NavigationController* stack = from.navigationController();
  if (!login || stack == nullptr) return;
  // A page that doesn't take the callbacks is still pushed, just without them. They are set before
  // the push, so the page has them by the time it appears.
  if (auto* delegates = dynamic_cast<ZDAccountFlowPage*>(login.get())) {
    delegates->setCancelDelegate(cancel);
    delegates->setCompletionDelegate(completion);
  }
  stack->pushViewController(login, true);
}

std::string nowPlayingText() { return "Now Playing " + ZuraDuzav::applicationDisplayName(); }

}  // namespace zd_intro
