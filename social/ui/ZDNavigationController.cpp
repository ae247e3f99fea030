// The dashboard's page stack.
#include "ui/ZDNavigationController.h"

#include "core/ZuraDuzav.h"

// Keeps at most one loading cover over the stack and notes whether the page on top brings its own
// bottom view. From viewDidLoad on the stack is its own delegate, so the did-show callback reaches
// it and refreshes the flag that isTabBarHidden reports.
ns::Ref<ZDNavigationController> ZDNavigationController::navigationControllerWithRoot(
    ns::Ref<ui::ViewController> root) {
  return ns::Ref<ZDNavigationController>::adopt(new ZDNavigationController(std::move(root)));
}

bool ZDNavigationController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const {
  return static_cast<int>(orientation) == ZuraDuzav::getDashboardOrientation();
}

void ZDNavigationController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  setDelegate(this);
}

ui::View* ZDNavigationController::loadingViewParent() {
  return mLoadingViewParent ? mLoadingViewParent.get() : &view();
}

void ZDNavigationController::showLoadingIndicator() {
  ui::View* parent = loadingViewParent();
  // The indicator already shown where it belongs stays the only one.
  if (mLoadingController && mLoadingController->view().superview() == parent) return;
  // A cover in another parent, or in none, is taken down and replaced, so changing the
  // loading-view parent does not leave two covers behind.
  if (mLoadingController) mLoadingController->hide();
  mLoadingController = ZDLoadingController::loadingControllerWithText("");
  ui::View& cover = mLoadingController->view();
  cover.setFrame(view().bounds());
  parent->insertSubviewBelow(ns::Ref<ui::View>(&cover), &navigationBar());
  mLoadingController->showLoadingScreen();
}

void ZDNavigationController::hideLoadingIndicator() {
  if (!mLoadingController) return;
  mLoadingController->hide();
  mLoadingController = nullptr;
}

void ZDNavigationController::navigationControllerDidShowViewController(ui::NavigationController& /*navigation*/,
                                                                       ui::ViewController& shown, bool /*animated*/) {
  // ZDCustomBottomView is not a view controller, so this cross-cast asks the page's run-time type
  // whether it also derives from that interface.
  mIsTabBarHidden = dynamic_cast<ZDCustomBottomView*>(&shown) != nullptr;
}
