// The recording root controller.
#include "ui/ZDRootController.h"

#include "core/ZuraDuzav.h"
#include "ns/RunLoop.h"

ns::Ref<ZDRootController> ZDRootController::rootController() {
  return ns::Ref<ZDRootController>::adopt(new ZDRootController());
}

ZDRootController::~ZDRootController() { ns::RunLoop::main().cancelPerformRequests(this); }

void ZDRootController::showController(ns::Ref<ui::ViewController> controller) {
  record("showController");
  if (content_) content_->view().removeFromSuperview();
  content_ = std::move(controller);
  if (content_) view().addSubview(ns::Ref<ui::View>(&content_->view()));
  endTransitionLater();
}

void ZDRootController::hideController() {
  record("hideController");
  endTransitionLater();
}

void ZDRootController::cleanupSubviews() {
  record("cleanupSubviews");
  if (content_) content_->view().removeFromSuperview();
  content_ = nullptr;
}

void ZDRootController::viewWillAppear(bool animated) { record(animated ? "viewWillAppear animated" : "viewWillAppear"); }

void ZDRootController::viewDidAppear(bool animated) { record(animated ? "viewDidAppear animated" : "viewDidAppear"); }

void ZDRootController::endTransitionLater() {
  // The facade may release this controller when the transition ends; the run loop's task holds no
  // reference, and the destructor cancels it.
  ns::RunLoop::main().performAfterDelay(kTransitionSeconds, [] { ZuraDuzav::animationDidStop(true); }, this);
}
