// ZDNavigationController: the dashboard's navigation controller. This least form adds to the
// platform's navigation stack only what the client's core sets on it: a hidden bar and a hidden
// background. Main thread.
#pragma once

#include "ui/NavigationController.h"

class ZDNavigationController final : public ui::NavigationController {
 public:
  static ns::Ref<ZDNavigationController> navigationControllerWithRoot(ns::Ref<ui::ViewController> root);

  bool isNavigationBarHidden() const { return navigationBarHidden_; }
  void setNavigationBarHidden(bool hidden, bool /*animated*/) { navigationBarHidden_ = hidden; }
  bool isBackgroundHidden() const { return backgroundHidden_; }
  void hideBackground() { backgroundHidden_ = true; }

 private:
  explicit ZDNavigationController(ns::Ref<ui::ViewController> root) : ui::NavigationController(std::move(root)) {}
  ~ZDNavigationController() override = default;

  bool navigationBarHidden_ = false;
  bool backgroundHidden_ = false;
};
