// ZDNavigationController: the dashboard's page stack. It shows one loading indicator below its bar
// while a page waits, slides the dashboard's tab bar away while a page that brings its own bottom
// view (ZDCustomBottomView) is on top (the slide waits for the tab bar), and turns only to the dashboard's orientation. Main thread.
#pragma once

#include "ns/Ref.h"
#include "ui/NavigationController.h"
#include "ui/View.h"
#include "ui/ZDLoadingController.h"

// A page that brings its own bottom view; the tab bar slides away while it is on top.
class ZDCustomBottomView {
 public:
  virtual ui::View* getBottomView() = 0;

 protected:
  ~ZDCustomBottomView() = default;
};

class ZDNavigationController : public ui::NavigationController, private ui::NavigationControllerDelegate {
 public:
  static ns::Ref<ZDNavigationController> navigationControllerWithRoot(ns::Ref<ui::ViewController> root);

  bool isBackgroundHidden() const { return backgroundHidden_; }
  void hideBackground() { backgroundHidden_ = true; }

  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;

  // One indicator at a time, inserted into the loading-view parent just below the bar.
  void showLoadingIndicator();
  void hideLoadingIndicator();
  ZDLoadingController* loadingController() const { return mLoadingController.get(); }
  // Where the indicator goes; the controller's own view unless set.
  ui::View* loadingViewParent();
  void setLoadingViewParent(ns::Ref<ui::View> parent) { mLoadingViewParent = std::move(parent); }

  bool isInHiddenTab() const { return mInHiddenTab; }
  void setIsInHiddenTab(bool hidden) { mInHiddenTab = hidden; }
  // Whether the page on top keeps the tab bar out of sight.
  bool isTabBarHidden() const { return mIsTabBarHidden; }

 protected:
  explicit ZDNavigationController(ns::Ref<ui::ViewController> root) : ui::NavigationController(std::move(root)) {}
  ~ZDNavigationController() override = default;
  void viewDidLoad() override;

 private:
  void navigationControllerDidShowViewController(ui::NavigationController& navigation, ui::ViewController& shown,
                                                 bool animated) override;

  bool backgroundHidden_ = false;
  bool mInHiddenTab = false;
  bool mIsTabBarHidden = false;
  ns::Ref<ui::View> mLoadingViewParent;
  ns::Ref<ZDLoadingController> mLoadingController;
};
