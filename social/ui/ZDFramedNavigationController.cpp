// The framed navigation stack of a tab.
#include "ui/ZDFramedNavigationController.h"

ns::Ref<ZDFramedNavigationController> ZDFramedNavigationController::withRoot(ns::Ref<ui::ViewController> root) {
  return ns::Ref<ZDFramedNavigationController>::adopt(new ZDFramedNavigationController(std::move(root)));
}
