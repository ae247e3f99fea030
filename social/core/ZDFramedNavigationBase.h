// ZDFramedNavigationBase: a tab's framed navigation stack (the player's profile frame above the
// pages) as the facade refreshes it. The UI framework supplies the class. Main thread.
#pragma once

#include "ui/NavigationController.h"

class ZDFramedNavigationBase : public ui::NavigationController {
 public:
  explicit ZDFramedNavigationBase(ns::Ref<ui::ViewController> root) : ui::NavigationController(std::move(root)) {}

  // Shows the local user's profile again.
  virtual void refreshProfile() = 0;

 protected:
  ~ZDFramedNavigationBase() override = default;
};
