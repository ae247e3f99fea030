// ZDNavigationController: the dashboard's navigation controller. This least form adds to the
// platform's navigation stack (whose bar the core may hide) only a hidden background. Main thread.
#pragma once

#include "ui/NavigationController.h"

class ZDNavigationController final : public ui::NavigationController {
 public:
  static ns::Ref<ZDNavigationController> navigationControllerWithRoot(ns::Ref<ui::ViewController> root);

  bool isBackgroundHidden() const { return backgroundHidden_; }
  void hideBackground() { backgroundHidden_ = true; }

 private:
  explicit ZDNavigationController(ns::Ref<ui::ViewController> root) : ui::NavigationController(std::move(root)) {}
  ~ZDNavigationController() override = default;

  bool backgroundHidden_ = false;
};
