// The dashboard's navigation controller.
#include "ui/ZDNavigationController.h"

ns::Ref<ZDNavigationController> ZDNavigationController::navigationControllerWithRoot(
    ns::Ref<ui::ViewController> root) {
  return ns::Ref<ZDNavigationController>::adopt(new ZDNavigationController(std::move(root)));
}
