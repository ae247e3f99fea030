// The recording root controller.
#include "ui/ZDRootController.h"

#include "core/ZuraDuzav.h"

ns::Ref<ZDRootController> ZDRootController::rootController() {
  return ns::Ref<ZDRootController>::adopt(new ZDRootController());
}

void ZDRootController::showController(ns::Ref<ui::ViewController> controller) {
  calls_.push_back("showController");
  content_ = std::move(controller);
  ZuraDuzav::animationDidStop(true);
}

void ZDRootController::hideController() {
  calls_.push_back("hideController");
  ZuraDuzav::animationDidStop(true);
}

void ZDRootController::cleanupSubviews() {
  calls_.push_back("cleanupSubviews");
  content_ = nullptr;
}
