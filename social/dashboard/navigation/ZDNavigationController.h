// ZDNavigationController: the dashboard's page stack. It shows one loading indicator below its bar
// while a page waits (an error page takes it away at once), slides the dashboard's tab bar away while
// a page that brings its own bottom view (ZDCustomBottomView) is on top (the slide waits for the tab
// bar), leads back from an error page past the pages that would fail again (ZDErrorPageBack), and
// turns only to the dashboard's orientation. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/navigation/ZDErrorPageBack.h"
#include "social/dashboard/pages/ZDLoadingController.h"

class ZDIntroNavigationBase;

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

  // Lays the image over the bar's background and the patterned background behind all pages.
  void addBackgroundAndOverlayImage(ns::Ref<ui::Image> image);
  // Takes the patterned background away.
  void hideBackground();
  ui::View* backgroundView() const { return mBackgroundView.get(); }

  // A bar button of the system item with the action, on the left or the right of the controller's
  // item; by default a cancel button on the right.
  static void addCloseButtonToViewController(ui::ViewController& controller, ui::BarButtonItem::Action action,
                                             bool leftSide = false,
                                             ui::BarButtonSystemItem systemItem = ui::BarButtonSystemItem::Cancel);
  // The controller's title as its item's title view, in the client's greens.
  static void addTitleLabelToViewController(ui::ViewController& controller);

  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;
  // From an error page on top: back to ZDErrorPageBack's destination; otherwise the top page.
  ns::Ref<ui::ViewController> popViewControllerAnimated(bool animated) override;

  // Logs "Loaded page <class>": the page's content from the server has come, as "Showing page" tells
  // it was pushed (a reader of the log, or a touch script's wait, looks for both).
  static void logPageLoaded(const ui::ViewController& page);

  // One indicator at a time, inserted into the loading-view parent just below the bar.
  virtual void showLoadingIndicator();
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
  ~ZDNavigationController() override;
  void viewDidLoad() override;
  void navigationControllerWillShowViewController(ui::NavigationController& navigation, ui::ViewController& shown,
                                                  bool animated) override;
  void navigationControllerDidShowViewController(ui::NavigationController& navigation, ui::ViewController& shown,
                                                 bool animated) override;
  // The bar's overlay back behind the bar's items, the shown page's title view in front; run a
  // moment after each page is shown.
  virtual void orderViewDepths();

 private:
  static constexpr double kOrderDepthsDelay = 0.05;

  // The intro container on screen around this stack, which shows the loading view; or null.
  ZDIntroNavigationBase* introContainerOfThisStack();
  // Hides the indicator, and takes a cover still sliding away off the stack at once.
  void removeLoadingIndicatorAtOnce();

  ns::Ref<ui::View> mNavBarBackgroundView;
  ns::Ref<ui::View> mBackgroundView;
  bool mInHiddenTab = false;
  bool mIsTabBarHidden = false;
  ns::Ref<ui::View> mLoadingViewParent;
  ns::Ref<ZDLoadingController> mLoadingController;
  ZDErrorPageBack mErrorPageBack;
};
