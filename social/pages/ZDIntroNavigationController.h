// ZDIntroNavigationController: the container of the approval and account flow around a dashboard
// navigation controller. It counts as active (+activeIntroNavigationController) while it is on
// screen: its view is inside another, or it is presented. When its view loads, the flow's top page
// loads too, as shown inside it. Main thread.
#pragma once

#include "core/ZDIntroNavigationBase.h"

class ZDIntroNavigationController final : public ZDIntroNavigationBase {
 public:
  static ns::Ref<ZDIntroNavigationController> withNavigationController(ns::Ref<ui::NavigationController> navigation);
  // The newest container on screen, or null.
  static ZDIntroNavigationController* activeIntroNavigationController();

  ui::NavigationController* navController() const override { return navigation_.get(); }
  void setFullscreenFrame(bool fullscreen) override { fullscreen_ = fullscreen; }
  bool isFullscreenFrame() const { return fullscreen_; }

 protected:
  void viewDidLoad() override;

 private:
  explicit ZDIntroNavigationController(ns::Ref<ui::NavigationController> navigation);
  ~ZDIntroNavigationController() override;

  bool isOnScreen();

  ns::Ref<ui::NavigationController> navigation_;
  bool fullscreen_ = true;
};
