// ZDFramedNavigationController: a dashboard tab's page stack whose pages sit inside a decorated
// content frame, under an optional banner strip and above an optional bottom view of the page's own.
// Every page pushed through it is wrapped so that it keeps inside the frame's insets (a stack made
// without the content frame leaves pages unwrapped and shows no frame); per page it
// decides whether the navigation bar, the banner and the bottom view show (the "should" flags) and
// moves them to that state with the pages' slide: the bar and the content frame slide up or down
// ("framedChrome", 0.325 s), the banner and the bottom view travel sideways with the page they
// belong to; when the slide ends "does" takes "should". For every page pushed after its view loaded it
// keeps a context record: the user the page is about, the user it is compared with, the game, and
// the page's banner cell. The top record is the current context; without one the current user is
// the local user. A change of the signed-in user rewrites the records and the player banners.
//
//   push/pop --> will show: insets; animated: the bar shown, the coming strips beside their page,
//   strips and chrome set moving with the pages --> did show: position at once (bottom view, bar,
//   banner)
//
// Keyboard changes while a push or pop is under way lay nothing out. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "social/core/hooks/ZDFramedNavigationBase.h"
#include "social/dashboard/banners/ZDBannerCell.h"
#include "social/dashboard/banners/ZDBannerFrame.h"
#include "social/dashboard/navigation/ZDContentFrameView.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tabs/ZDTabOwned.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

// The context of one page on the stack.
struct ZDFramedControllerInfo {
  ns::Ref<ui::ViewController> controller;
  ns::Ref<ZDBannerCell> banner;
  ns::Ref<ZDUser> user;
  ns::Ref<ZDUser> comparedToUser;
  ns::Ref<ZDGameProfilePageInfo> clientApplicationInfo;
};

class ZDFramedNavigationController : public ZDNavigationController,
                                     public ZDFramedNavigationBase,
                                     public ZDTabOwned {
 public:
  static constexpr double kSlideSeconds = 0.325;
  static constexpr double kNavBarAdjustmentSeconds = 0.22;
  // How far the content frame reaches up under a shown banner.
  static constexpr double kBannerOverlap = 9;
  // The content frame's extra height on a large screen.
  static constexpr double kLargeScreenExtraHeight = 7;

  struct Visibility {
    bool showBanner = false;
    bool showBottomView = false;
    bool showNavBar = false;
    bool operator==(const Visibility&) const = default;
  };
  struct Rects {
    ui::Rect navBar;
    ui::Rect banner;
    ui::Rect content;
    ui::Rect bottom;
  };

  static ns::Ref<ZDFramedNavigationController> withRoot(ns::Ref<ui::ViewController> root);

  // Where the bar, banner, content frame and bottom view go for the flags, in a view of that size,
  // from the bar's and the bottom view's current frames; keyboardHeight 0 when no keyboard shows.
  static Rects genRects(ui::Size viewSize, ui::Rect navBarFrame, ui::Rect bottomFrame, Visibility flags,
                        ZDScreenClass screen, double keyboardHeight);
  // What the page wants shown (the root without a right bar button and without its own wish: no bar).
  virtual Visibility visibilityFlagsForController(ui::ViewController& page);

  // Pushes in the context of the current page's user (the local user when there is none) and its
  // compared user.
  bool pushViewController(ns::Ref<ui::ViewController> page, bool animated) override;
  void pushViewControllerInContextOfUser(ns::Ref<ui::ViewController> page, bool animated,
                                         ns::Ref<ZDUser> user);
  void pushViewControllerInContextOfLocalUserComparedTo(ns::Ref<ui::ViewController> page, bool animated,
                                                        ns::Ref<ZDUser> user);
  // As the plain stack's; the popped pages' records go.
  ns::Ref<ui::ViewController> popViewControllerAnimated(bool animated) override;
  std::vector<ns::Ref<ui::ViewController>> popToViewController(const ui::ViewController* page,
                                                               bool animated) override;
  size_t popToRootViewControllerAnimated(bool animated) override;

  // The top record's user; the local user when there is no record.
  ns::Ref<ZDUser> currentUser() const;
  ZDUser* comparisonUser() const;
  ZDGameProfilePageInfo* currentGameContext() const;
  void changeGameContext(ns::Ref<ZDGameProfilePageInfo> game);
  // The friend picker's answer: the top page now compares the local user with that user.
  void pickerFinishedWithSelectedUser(ns::Ref<ZDUser> user);

  // A page's wish to hide the bar; it takes effect when the flags are next applied.
  void setNavigationBarHidden(bool hidden, bool animated);
  void adjustForKeyboard(bool shown, double height);
  bool isKeyboardShown() const { return mIsKeyboardShown; }
  double keyboardHeight() const { return mKeyboardHeight; }

  void refreshBanner();
  // Gives a player banner that shows the local user the local user again.
  void refreshProfile() override;
  void refreshBottomView();
  // The page's banner cell loaded by its name, showing its resource; null when it has none.
  ns::Ref<ZDBannerCell> loadBannerFromController(ui::ViewController& page);
  ZDBannerCell* bannerCellForViewController(const ui::ViewController* page) const;

  void showLoadingIndicator() override;

  ZDContentFrameView* frameView() const { return mFrameView.get(); }
  ZDBannerFrame* bannerView() const { return mBannerView.get(); }
  ui::View* customBottomView() const { return mCustomBottomView.get(); }
  Visibility visibilityShould() const { return mShould; }
  Visibility visibilityDoes() const { return mDoes; }
  const std::vector<ZDFramedControllerInfo>& controllerInfos() const { return mControllerInfos; }
  // The insets the page's wrapper gets.
  ui::EdgeInsets calculateInsetsFor(ui::ViewController& page);

 protected:
  // Without the content frame the pages keep their own views (no wrapper) and no frame view shows.
  explicit ZDFramedNavigationController(ns::Ref<ui::ViewController> root, bool useContentFrame = true);
  ~ZDFramedNavigationController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void navigationControllerWillShowViewController(ui::NavigationController& navigation,
                                                  ui::ViewController& shown, bool animated) override;
  void navigationControllerDidShowViewController(ui::NavigationController& navigation,
                                                 ui::ViewController& shown, bool animated) override;

 private:
  bool pushInContext(ns::Ref<ui::ViewController> page, bool animated, ns::Ref<ZDUser> user,
                     ns::Ref<ZDUser> comparedToUser);
  // The page's view becomes a wrapper around it (once).
  static void wrapPageView(ui::ViewController& page);
  ZDFramedControllerInfo* topRecord();
  const ZDFramedControllerInfo* topRecord() const;
  ZDFramedControllerInfo* recordOf(const ui::ViewController* page);
  // Records of pages no longer on the stack go.
  void dropPoppedRecords();
  // The top page's users; the page hears of a change.
  void changeUser(ns::Ref<ZDUser> user, ns::Ref<ZDUser> comparedToUser);
  void userChanged(const ns::Notification& notification);

  void decideViewsForController(ui::ViewController& page) { mShould = visibilityFlagsForController(page); }
  Rects currentRects(Visibility flags);
  void repositionViews();
  void applyInsets(ui::ViewController& page);
  void repositionContent();
  void layOut();
  void positionViewsForController(ui::ViewController& page);
  // An animated push or pop on screen, as it begins: the strips and chrome move with the pages.
  void slideAlongside(ui::ViewController& coming);
  void postSlideOut(ui::ViewController& page);
  void makeNavBarCoherent();
  void animationDidStop(const std::string& name);
  // Opens a view animation whose end comes back to animationDidStop.
  void beginAnimation(const std::string& name, double seconds);
  void removeBottomView();
  ZDBannerCell* currentBannerCell() const { return mBannerView ? mBannerView->bannerSubview() : nullptr; }

  const bool mUseContentFrame;
  ns::Ref<ZDContentFrameView> mFrameView;
  ns::Ref<ZDBannerFrame> mBannerView;
  ns::Ref<ui::View> mCustomBottomView;
  Visibility mShould;
  Visibility mDoes;
  bool mViewControllerSpecificallyWantsTheNavBarHidden = false;
  bool mIsKeyboardShown = false;
  double mKeyboardHeight = 0;
  // Kept once the view has loaded; pages pushed before have none.
  bool mKeepsRecords = false;
  std::vector<ZDFramedControllerInfo> mControllerInfos;
  bool mIsPushingOrPopping = false;
  // The side the page of the push or pop under way comes from: 1 the right (a push), -1 the left.
  int mSlideSide = 1;
};
