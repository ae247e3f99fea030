// ZDIntroNavigationController: the container of the approval and account flow around a dashboard
// navigation controller. It counts as active (+activeIntroNavigationController) while it is on
// screen (its view is inside another, or it is presented) and, once its view has loaded, until it
// has left the screen. Its view holds the navigation view inset
// by 6 points, a content frame over it (short of the dashboard's bottom by bottomPadding unless
// full-screen) and the stack's loading view below the frame. When its view loads, the flow's top
// page loads and appears inside it. Main thread.
#pragma once

#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/dashboard/navigation/ZDContentFrameView.h"

class ZDIntroNavigationController final : public ZDIntroNavigationBase {
 public:
  static constexpr double kNavigationInset = 6;

  static ns::Ref<ZDIntroNavigationController> withNavigationController(ns::Ref<ui::NavigationController> navigation);
  // The newest container on screen, or null.
  static ZDIntroNavigationController* activeIntroNavigationController();
  // The live container around the navigation controller, on screen or not; or null.
  static ZDIntroNavigationController* containerOf(const ui::NavigationController* navigation);

  ui::NavigationController* navController() const override { return navigation_.get(); }
  void setFullscreenFrame(bool fullscreen) override { setFullscreenFrame(fullscreen, true); }
  void setFullscreenFrame(bool fullscreen, bool animated);
  bool isFullscreenFrame() const { return fullscreen_; }
  // The room left below the content frame, in points: none full-screen; else 55 on a large screen,
  // 40 on a phone in landscape, 50 in portrait.
  double bottomPadding() const;

  void displayLoadingView(ns::Ref<ui::View> loadingView) override;
  void removeLoadingView() override;
  ui::View* loadingView() const { return loadingView_.get(); }
  ZDContentFrameView* contentFrameView() const { return contentFrameView_.get(); }

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 protected:
  void viewDidLoad() override;
  ui::ViewController* appearanceChild() const override { return navigation_.get(); }

 private:
  explicit ZDIntroNavigationController(ns::Ref<ui::NavigationController> navigation);
  ~ZDIntroNavigationController() override;

  bool isOnScreen();
  // The content frame's rectangle, shortened as a large screen's loading view is.
  ui::Rect loadingViewFrame() const;

  ns::Ref<ui::NavigationController> navigation_;
  ns::Ref<ZDContentFrameView> contentFrameView_;
  ns::Ref<ui::View> loadingView_;
  bool fullscreen_ = true;
  bool hasLeftScreen_ = false;
};
