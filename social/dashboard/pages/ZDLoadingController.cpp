// The loading overlay.
#include "social/dashboard/pages/ZDLoadingController.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/images/ZDPatternedGradientView.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDLog.h"

// Puts up and takes down the loading overlay, leaving the animation itself to ZDLoadingView. The
// factory loads the page, viewDidLoad adds the two edge views and sizes the overlay, and
// showLoadingScreen and hide then start the view's transitions. If the layout's view is of another
// class, loadingView gives null and these calls do nothing.
ZDLoadingController::ZDLoadingController()
    : ui::ViewController(std::string("Loading") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDLoadingController> ZDLoadingController::loadingControllerWithText(const std::string& text) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("Loading");
  ns::Ref<ZDLoadingController> controller(dynamic_cast<ZDLoadingController*>(loaded.get()));
  if (!controller) {
    ZDLog("no loading page \"Loading\"");
    return nullptr;
  }
  controller->setLoadingText(text);
  controller->viewWillAppear(true);
  return controller;
}

ZDLoadingView* ZDLoadingController::loadingView() { return dynamic_cast<ZDLoadingView*>(&view()); }

void ZDLoadingController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  ZDLoadingView* overlay = loadingView();
  if (overlay == nullptr || overlay->contentContainer() == nullptr) {
    ZDLog("the loading layout gives no overlay");
    return;
  }
  // Both edges start with an empty rectangle, since their real frames come from the tiling in
  // ZDLoadingView.
  auto left = ns::make<ZDPatternedGradientView>(ui::Rect{}, std::nullopt, kEdgePatternImage);
  auto right = ns::make<ZDPatternedGradientView>(ui::Rect{}, std::nullopt, kEdgePatternImage);
  for (ZDPatternedGradientView* edge : {left.get(), right.get()}) {
    edge->setOpaque(false);
    // With no autoresizing, a change of the container's size leaves the edges alone, and their
    // frames change only when they are tiled.
    edge->setAutoresizingMask(0);
  }
  overlay->contentContainer()->addSubview(left);
  overlay->contentContainer()->addSubview(right);
  overlay->setLeftView(left);
  overlay->setRightView(right);
  // Must come after both edges are handed over: ZDLoadingView::setFrame tiles them, and tiling
  // returns early while either is unset.
  overlay->setFrame(ZuraDuzav::getDashboardBounds());
}

void ZDLoadingController::showLoadingScreen(bool animated) {
  if (ZDLoadingView* overlay = loadingView()) overlay->playAppearTransition(animated);
}

void ZDLoadingController::hide() {
  if (ZDLoadingView* overlay = loadingView()) {
    // The callback does nothing, but the delegate bound to this controller keeps it until the view
    // drops the delegate at the end of the animation.
    overlay->playDisappearTransition(ZDDelegate(this, &ZDLoadingController::noop));
  }
}
