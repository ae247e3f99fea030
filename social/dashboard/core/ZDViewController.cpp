// The base of every dashboard page.
#include "social/dashboard/core/ZDViewController.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/dashboard/navigation/ZDNavigationController.h"

namespace {

// Room below the content of a page's scroll view.
constexpr double kScrollContentMargin = 10.0;

}  // namespace

// Gives dashboard pages their shared behaviour: a fixed orientation, a scroll view sized once on
// load, loading covers and tab badges. There are two independent covers: showLoadingScreen and
// hideLoadingScreen work the indicator of the surrounding ZDNavigationController, while
// showLoadingScreenWithMessage lays a page held in mLoadingScreen over this view.
bool ZDViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const {
  return static_cast<int>(orientation) == ZuraDuzav::getDashboardOrientation();
}

void ZDViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  if (ui::ScrollView* scroll = ZDViewHelper::findFirstScrollView(&view())) {
    // Only the scroll view's direct subviews count. If the lowest one ends at 470, the content
    // height becomes 480.
    ui::Size size = ZDViewHelper::sizeThatFitsTight(scroll);
    size.height += kScrollContentMargin;
    scroll->setContentSize(size);
  }
}

void ZDViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  // The indicator belongs to the stack, not to this page, so it could otherwise outlast the page
  // that asked for it.
  hideLoadingScreen();
}

void ZDViewController::showLoadingScreen() {
  if (auto* stack = dynamic_cast<ZDNavigationController*>(navigationController())) stack->showLoadingIndicator();
}

void ZDViewController::hideLoadingScreen() {
  if (auto* stack = dynamic_cast<ZDNavigationController*>(navigationController())) stack->hideLoadingIndicator();
}

void ZDViewController::showLoadingScreenWithMessage(const std::string& text) {
  // The old cover must be hidden while it can still be reached, because the next line replaces the
  // reference to it.
  if (mLoadingScreen) mLoadingScreen->hide();
  mLoadingScreen = ZDLoadingController::loadingControllerWithText(text);
  if (!mLoadingScreen) return;
  view().addSubview(ns::Ref<ui::View>(&mLoadingScreen->view()));
  mLoadingScreen->showLoadingScreen();
}

bool ZDViewController::isCurrentlyInIntroFlow() const {
  ZDPageHooks* hooks = ZDPageHooks::installed();
  ZDIntroNavigationBase* intro = hooks != nullptr ? hooks->activeIntroNavigationController() : nullptr;
  // Without the null checks, a page outside a stack would match an intro flow that has no
  // controller, since two null pointers compare equal.
  return intro != nullptr && navigationController() != nullptr && intro->navController() == navigationController();
}

void ZDViewController::setBadgeValue(const std::string& value) {
  ui::ViewController* stack = navigationController();
  ZDSetOwningTabBadgeValue(stack != nullptr ? *stack : *this, value);
}
