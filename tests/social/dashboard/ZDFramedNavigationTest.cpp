// Framed page stacks: where the bar, banner, content frame and bottom view go; which pages get a
// bar; the pages' context records; the slides between pages and the keyboard; banners that do not
// load; the player banner's texts and picture frame; and one golden picture of a framed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/DrawnGeometry.h"
#include "platform/ui/views/Window.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/banners/ZDPlayerBannerCell.h"
#include "social/dashboard/images/ZDPatternedGradientView.h"
#include "social/dashboard/navigation/ZDContentFrameView.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDBundleImages.h"
#include "tests/social/dashboard/ZDDashboardInterface.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;
using Visibility = ZDFramedNavigationController::Visibility;

// Makes a new object on each call, so two users with the same id are equal by id but not by
// pointer. The test of the signed-in user's change leans on that difference.
ns::Ref<ZDUser> user(const std::string& id, const std::string& name = "Player") {
  auto made = ns::make<ZDUser>();
  made->setResourceId(id);
  made->setName(name);
  return made;
}

// A page with a banner of the named cell showing `resource`.
class BannerPage : public ui::ViewController, public ZDBannerProvider {
 public:
  // The defaults give a plain player banner for user 7. A test that needs another cell class or a
  // particular user passes its own.
  explicit BannerPage(std::string cell = "PlayerBanner", ns::Ref<ns::Object> shown = user("7"))
      : cellName(std::move(cell)), resource(std::move(shown)) {}
  // The page itself never turns its banner down, so a strip that stays empty in a test comes from
  // the cell that was loaded and not from this answer.
  bool isBannerAvailableNow() override { return true; }
  std::string bannerCellControllerName() override { return cellName; }
  ns::Ref<ns::Object> getBannerResource() override { return resource; }
  void onBannerClicked() override { ++clicks; }

  std::string cellName;
  ns::Ref<ns::Object> resource;
  int clicks = 0;
};

// A page that says whether it wants the bar.
class BarWishPage : public ui::ViewController, public ZDFramedNavigationControllerBehavior {
 public:
  // The answer is fixed for the page's life, and a test picks it when it makes the page.
  explicit BarWishPage(bool wants) : wants_(wants) {}
  bool shouldShowNavBar() override { return wants_; }

 private:
  bool wants_;
};

// A page with a 40-point bottom view.
class BottomPage : public ui::ViewController, public ZDCustomBottomView {
 public:
  // Hands out a bare pointer while the page keeps the reference, so the view lives as long as the
  // page even after the stack has taken it off the screen.
  ui::View* getBottomView() override { return bottom.get(); }
  ns::Ref<ui::View> bottom = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 40));
};

// Writes down each report of changed users as one string, so a test can check both the values and
// how many reports came.
class ListeningPage : public ui::ViewController, public ZDProfileUsersListener {
 public:
  // A null user is written as "-". With no current user and user 9 compared, the entry reads "- vs
  // 9".
  void profileUsersChanged(ZDUser* now, ZDUser* compared) override {
    heard.push_back((now ? *now->resourceId() : "-") + " vs " + (compared ? *compared->resourceId() : "-"));
  }
  std::vector<std::string> heard;
};

// A page whose loading tells its stack the keyboard came up (as a page that takes the focus at once).
class KeyboardPage : public ui::ViewController {
 public:
  // Holds a plain reference, so the stack has to outlive the page's loading.
  explicit KeyboardPage(ZDFramedNavigationController& stack) : stack_(stack) {}
  // Runs when the page's view is first loaded. In the keyboard test that happens inside the push,
  // so the stack gets the keyboard height while it is still changing pages.
  void viewDidLoad() override { stack_.adjustForKeyboard(true, 216); }

 private:
  ZDFramedNavigationController& stack_;
};

// Gives the page a Done button on the right, which is one of the things that earns a page the bar,
// and returns the same page so that the call can sit inside a push.
ns::Ref<ui::ViewController> withRightButton(ns::Ref<ui::ViewController> page) {
  page->navigationItem().setRightBarButtonItem(ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Done));
  return page;
}

// Puts a framed stack on a 320x480 phone screen with made-up pictures and a clock that moves when
// a test advances it. The screen and the animation log are shared by the whole process, so set-up
// gives both a known state.
class FramedNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 20 points at the end are the height taken off the top, which leaves the stack 320x460.
    // The heights expected in the tests count from 460.
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
    // The log keeps finished blocks until it is cleared, so blocks left by an earlier test would
    // otherwise show up in the name checks.
    ui::Animations::shared().clear();
    // A frame border clear inside, the banner's pieces and the pictures.
    bundle_.write("ZDContentFrameBorder.png", 64, 64, [](int x, int y) {
      // On a 64-pixel side this marks 0 to 4 and 59 to 63, a border five pixels wide on each of
      // the four sides.
      const bool edge = x < 5 || y < 5 || x >= 59 || y >= 59;
      return edge ? Rgba{70, 80, 95, 255} : Rgba{0, 0, 0, 0};
    });
    bundle_.solid("ZDPlayerBanner.png", 64, 58, Rgba{30, 90, 60, 255});
    bundle_.solid("ZDPlayerRivezPts.png", 40, 58, Rgba{10, 30, 20, 110});
    bundle_.solid("ZDRivezPointsWhite.png", 16, 16, Rgba{230, 190, 50, 255});
    bundle_.solid("ZDNowPlayingBannerOffline.png", 320, 58, Rgba{80, 80, 85, 255});
    bundle_.solid("ZDProfileIconDefaultSelf.png", 50, 50, Rgba{90, 140, 200, 255});
    bundle_.solid("ZDProfileIconDefault.png", 50, 50, Rgba{150, 150, 160, 255});
    bundle_.write("ZDPlayerFrame.png", 42, 42, [](int x, int y) {
      // The squared distance from the centre (21, 21). Values from 324 to 441 are radii from 18 to
      // 21, so the picture is a ring three pixels wide with a clear middle.
      const int d = (x - 21) * (x - 21) + (y - 21) * (y - 21);
      return d <= 441 && d >= 324 ? Rgba{240, 240, 240, 255} : Rgba{0, 0, 0, 0};
    });
    bundle_.solid("ZDPlayerFrameIPad.png", 58, 58, Rgba{240, 240, 240, 255});
  }
  void TearDown() override {
    // The stack is let go first and the clock then runs on, so follow-ups still waiting are played
    // out inside this test and not in the next one. The screen is set back last because some tests
    // switch it to a large one.
    stack_ = nullptr;
    clock_.advance(5);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
  }

  // A stack on screen over the root.
  ZDFramedNavigationController& onScreen(ns::Ref<ui::ViewController> root) {
    // The fixture holds one stack at a time. A second call replaces the first stack, so a
    // reference returned earlier must not be used after it.
    stack_ = ZDFramedNavigationController::withRoot(std::move(root));
    // The begin and end pair tells the stack it has appeared without needing a window. A stack
    // that skips the pair counts as off screen, as in the test of the plain pops.
    stack_->beginAppearanceTransition(true, false);
    stack_->endAppearanceTransition();
    return *stack_;
  }
  // Lets every slide and its follow-ups run.
  void settle() { clock_.advance(2); }
  // The stack's own animation blocks (not the platform's page slides), oldest first.
  static std::vector<ui::Animations::Block> blocks() {
    // Page slides of the platform carry names starting with "ui." and are left out, so a test can
    // state exactly which blocks the framed stack added. Finished blocks are still listed; tests
    // clear the log before the step they want to look at.
    std::vector<ui::Animations::Block> own;
    for (const ui::Animations::Block& block : ui::Animations::shared().blocks()) {
      if (!block.name.starts_with("ui.")) own.push_back(block);
    }
    return own;
  }
  // Keeps the order of the blocks, so a comparison with a list of names also checks which was
  // started first.
  static std::vector<std::string> blockNames() {
    std::vector<std::string> names;
    for (const ui::Animations::Block& block : blocks()) names.push_back(block.name);
    return names;
  }

  // Members are destroyed in reverse order, so the stack, declared last, goes before the pictures,
  // the clock and the interface it was built with.
  ScopedDashboardInterface interface_;
  ui_test::VirtualClock clock_;
  zd_test::BundleImages bundle_{"framed_bundle"};
  ns::Ref<ZDFramedNavigationController> stack_;
};

// Checks the layout sum by itself, without a stack: three kinds of screen times the eight settings
// of the three flags give 24 rows.
TEST_F(FramedNavigation, RectanglesFollowTheFlagsAndTheScreen) {
  const ZDScreenClass kPhonePortrait{false, false};
  const ZDScreenClass kPhoneLandscape{false, true};
  const ZDScreenClass kLargeScreen{true, true};
  struct Case {
    ZDScreenClass screen;
    Visibility flags;  // banner, bottom view, bar
    // Phone upright with everything shown: the bar is at 0, the banner at 44, and the content at
    // 44 + 58 - 9 = 93, since the frame reaches 9 points up over the banner. The bottom view is at
    // 460 - 40 = 420, so the content is 420 - 93 = 327 high. A hidden banner ends where the bar
    // ends: 44 - 58 = -14 with a bar, -58 without. On the large screen the frame runs 7 points
    // past the view, 748 + 7 = 755. A hidden bottom view keeps its 500.
    double barY, bannerY, contentY, contentHeight, bottomY;
  };
  // A 44-point bar, a 40-point bottom view parked at y 500; views of 320x460, 480x300 and 1024x748.
  const Case cases[] = {
      {kPhonePortrait, {false, false, false}, -44, -58, 0, 460, 500},
      {kPhonePortrait, {false, false, true}, 0, -14, 44, 416, 500},
      {kPhonePortrait, {false, true, false}, -44, -58, 0, 420, 420},
      {kPhonePortrait, {false, true, true}, 0, -14, 44, 376, 420},
      {kPhonePortrait, {true, false, false}, -44, 0, 49, 411, 500},
      {kPhonePortrait, {true, false, true}, 0, 44, 93, 367, 500},
      {kPhonePortrait, {true, true, false}, -44, 0, 49, 371, 420},
      {kPhonePortrait, {true, true, true}, 0, 44, 93, 327, 420},
      {kPhoneLandscape, {false, false, false}, -44, -58, 0, 300, 500},
      {kPhoneLandscape, {false, false, true}, 0, -14, 44, 256, 500},
      {kPhoneLandscape, {false, true, false}, -44, -58, 0, 260, 260},
      {kPhoneLandscape, {false, true, true}, 0, -14, 44, 216, 260},
      {kPhoneLandscape, {true, false, false}, -44, 0, 49, 251, 500},
      {kPhoneLandscape, {true, false, true}, 0, 44, 93, 207, 500},
      {kPhoneLandscape, {true, true, false}, -44, 0, 49, 211, 260},
      {kPhoneLandscape, {true, true, true}, 0, 44, 93, 167, 260},
      {kLargeScreen, {false, false, false}, -44, -78, 0, 755, 500},
      {kLargeScreen, {false, false, true}, 0, -34, 44, 711, 500},
      {kLargeScreen, {false, true, false}, -44, -78, 0, 715, 715},
      {kLargeScreen, {false, true, true}, 0, -34, 44, 671, 715},
      {kLargeScreen, {true, false, false}, -44, 0, 69, 686, 500},
      {kLargeScreen, {true, false, true}, 0, 44, 113, 642, 500},
      {kLargeScreen, {true, true, false}, -44, 0, 69, 646, 715},
      {kLargeScreen, {true, true, true}, 0, 44, 113, 602, 715},
  };
  for (const Case& c : cases) {
    const ui::Size view = c.screen.largeScreen ? ui::Size{1024, 748}
                          : c.screen.landscape ? ui::Size{480, 300}
                                               : ui::Size{320, 460};
    // The banner's size goes by the kind of screen and not by the view: on the large screen it is
    // 640 wide in a view of 1024, and 78 high where phones have 58.
    const ui::Size banner = c.screen.largeScreen ? ui::Size{640, 78}
                            : c.screen.landscape ? ui::Size{480, 58}
                                                 : ui::Size{320, 58};
    // The bar and the bottom view are passed with their present frames. Their widths and heights
    // come back unchanged and their y is worked out anew. The final 0 means no keyboard.
    const ZDFramedNavigationController::Rects rects =
        ZDFramedNavigationController::genRects(view, ui::Rect::make(0, 0, view.width, 44),
                                               ui::Rect::make(0, 500, view.width, 40), c.flags, c.screen, 0);
    SCOPED_TRACE(std::to_string(view.width) + " banner " + std::to_string(c.flags.showBanner) + " bottom " +
                 std::to_string(c.flags.showBottomView) + " bar " + std::to_string(c.flags.showNavBar));
    EXPECT_EQ(rects.navBar, ui::Rect::make(0, c.barY, view.width, 44));
    EXPECT_EQ(rects.banner, (ui::Rect{{0, c.bannerY}, banner}));
    EXPECT_EQ(rects.content, ui::Rect::make(0, c.contentY, view.width, c.contentHeight));
    EXPECT_EQ(rects.bottom, ui::Rect::make(0, c.bottomY, view.width, 40));
  }
  // A shown keyboard takes its height off the content frame, and a bottom view sits on the shorter frame.
  const ZDFramedNavigationController::Rects typing = ZDFramedNavigationController::genRects(
      ui::Size{320, 460}, ui::Rect::make(0, 0, 320, 44), ui::Rect::make(0, 500, 320, 40), {true, true, true},
      kPhonePortrait, 216);
  // 327 - 216 leaves 111 points of content, and the bottom view then starts at 93 + 111 = 204,
  // which is the same as 420 - 216.
  EXPECT_EQ(typing.content, ui::Rect::make(0, 93, 320, 327 - 216));
  EXPECT_EQ(typing.bottom.origin.y, 420 - 216);
}

TEST_F(FramedNavigation, TheStackLaysItsViewsOutAndGivesThePageTheFrameInsets) {
  // The root is a plain page without a right button, so the stack starts with neither bar nor
  // banner and the push below has to bring both.
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  ASSERT_NE(stack.frameView(), nullptr) << "the ContentFrame layout";
  ASSERT_NE(stack.bannerView(), nullptr) << "the BannerFrame layout";
  EXPECT_FALSE(stack.frameView()->roundedCorners());
  auto page = ns::make<BannerPage>();
  stack.pushViewController(page, false);
  EXPECT_EQ(stack.visibilityDoes(), (Visibility{true, false, true}));
  // The top is 44 for the bar plus 49 for the banner less its overlap, and the height is what
  // remains of 460.
  EXPECT_EQ(stack.frameView()->frame(), ui::Rect::make(0, 93, 320, 367));
  EXPECT_EQ(stack.bannerView()->frame(), ui::Rect::make(0, 44, 320, 58));
  // After the push the page's view() is the stack's wrapper and no longer the view the page made,
  // which is now reached through wrappedView().
  auto* wrapper = dynamic_cast<ZDFramedContentWrapperView*>(&page->view());
  ASSERT_NE(wrapper, nullptr);
  // The page lies below the bar: the frame's y less the bar, plus the frame's own inset.
  EXPECT_EQ(wrapper->contentInsets(), (ui::EdgeInsets{93 - 44 + 8, 6, 8, 6}));
  // The wrapper is 460 - 44 = 416 high below the bar. Taking 57 off the top and 8 off the bottom
  // leaves 351, and 6 on either side leaves a width of 308.
  EXPECT_EQ(wrapper->wrappedView().frame(), ui::Rect::make(6, 57, 320 - 12, 416 - 57 - 8));

  stack.adjustForKeyboard(true, 216);
  EXPECT_EQ(stack.frameView()->frame(), ui::Rect::make(0, 93, 320, 367 - 216));
  // The page gives way to the keys through its bottom inset, 8 + 216 = 224, so its content ends
  // where the shortened frame's inside ends.
  EXPECT_EQ(wrapper->contentInsets().bottom, 8 + 216);
  stack.adjustForKeyboard(false, 0);
  // Hiding the keyboard has to bring back the very frame from before, with nothing of the 216 left
  // over.
  EXPECT_EQ(stack.frameView()->frame(), ui::Rect::make(0, 93, 320, 367));
}

TEST_F(FramedNavigation, OnlyPagesThatWantItGetTheBar) {
  // The root without a right button has none, unless it asks.
  ZDFramedNavigationController& plain = onScreen(ns::make<ui::ViewController>());
  // The flag, the platform's own hidden state and the bar's place are checked together, since a
  // caller may ask through any of the three.
  EXPECT_FALSE(plain.visibilityDoes().showNavBar);
  EXPECT_TRUE(plain.isNavigationBarHidden());
  EXPECT_EQ(plain.navigationBar().frame().origin.y, -44);
  // Each onScreen call here drops the stack before it, so plain is not to be used from this point
  // on.
  EXPECT_TRUE(onScreen(ns::make<BarWishPage>(true)).visibilityDoes().showNavBar);
  EXPECT_TRUE(onScreen(withRightButton(ns::make<ui::ViewController>())).visibilityDoes().showNavBar);

  // A pushed page keeps the bar unless it asks to hide it; with a right button it always keeps it.
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  auto pushed = ns::make<ui::ViewController>();
  stack.pushViewController(pushed, false);
  EXPECT_TRUE(stack.visibilityDoes().showNavBar);
  EXPECT_FALSE(stack.isNavigationBarHidden());
  // The same request is made twice in this test. Here the top page has no right button, so the
  // stack gives in.
  stack.setNavigationBarHidden(true, false);
  EXPECT_FALSE(stack.visibilityShould().showNavBar);
  auto buttoned = withRightButton(ns::make<ui::ViewController>());
  stack.pushViewController(buttoned, false);
  EXPECT_TRUE(stack.visibilityShould().showNavBar);
  // The top page now has a right button, which would be out of reach without the bar, so the
  // request to hide it leaves all three answers as they were.
  stack.setNavigationBarHidden(true, false);
  EXPECT_TRUE(stack.visibilityShould().showNavBar);
  EXPECT_TRUE(stack.visibilityDoes().showNavBar);
  EXPECT_FALSE(stack.isNavigationBarHidden());
  // A page that says no has no bar, right button or not.
  auto refusing = ns::make<BarWishPage>(false);
  refusing->navigationItem().setRightBarButtonItem(
      ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Done));
  // The page's own answer outranks the button: shouldShowNavBar says no and the bar goes although
  // a right button is set.
  stack.pushViewController(refusing, false);
  EXPECT_FALSE(stack.visibilityDoes().showNavBar);
  EXPECT_TRUE(stack.isNavigationBarHidden());
}

TEST_F(FramedNavigation, PagesRememberTheirContextAndPopsDropIt) {
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  // A record is made for a page pushed once the stack's view exists. The root was there earlier
  // and has none, so the list is one shorter than the stack of pages.
  EXPECT_TRUE(stack.controllerInfos().empty()) << "the root came before the view";
  EXPECT_EQ(stack.currentUser(), nullptr) << "no local user in this process";
  ns::Ref<ZDUser> friendUser = user("8");
  ns::Ref<ZDUser> rival = user("9");
  auto game = ns::make<ZDGameProfilePageInfo>();

  auto profile = ns::make<ui::ViewController>();
  stack.pushViewControllerInContextOfUser(profile, false, friendUser);
  // Changes the record of the page on top, which is why the game is still known after the later
  // pushes copy the context on.
  stack.changeGameContext(game);
  EXPECT_EQ(stack.currentUser(), friendUser);
  EXPECT_EQ(stack.comparisonUser(), nullptr);
  // A plain push keeps the context: the user, the compared user and the game.
  auto scores = ns::make<ui::ViewController>();
  stack.pushViewController(scores, false);
  EXPECT_EQ(stack.currentUser(), friendUser);
  EXPECT_EQ(stack.currentGameContext(), game.get());
  auto compared = ns::make<ui::ViewController>();
  // Sets a new compared user and keeps the game. The current user becomes the local one, of whom
  // there is none here.
  stack.pushViewControllerInContextOfLocalUserComparedTo(compared, false, rival);
  EXPECT_EQ(stack.comparisonUser(), rival.get());
  EXPECT_EQ(stack.currentGameContext(), game.get());
  ASSERT_EQ(stack.controllerInfos().size(), 3u);

  // The pop hands back the page it took off and drops that page's record. The compared user is
  // gone with it, because the record of the page below never had one.
  EXPECT_EQ(stack.popViewControllerAnimated(false), ns::Ref<ui::ViewController>(compared));
  ASSERT_EQ(stack.controllerInfos().size(), 2u);
  EXPECT_EQ(stack.controllerInfos().back().controller, ns::Ref<ui::ViewController>(scores));
  EXPECT_EQ(stack.comparisonUser(), nullptr);
  // Returns how many pages were taken off: the profile and the scores page, so 2. With no record
  // left, the current user falls back to the local one, which is null here.
  EXPECT_EQ(stack.popToRootViewControllerAnimated(false), 2u);
  EXPECT_TRUE(stack.controllerInfos().empty());
  EXPECT_EQ(stack.currentUser(), nullptr);
  EXPECT_EQ(stack.popToRootViewControllerAnimated(false), 0u) << "nothing to pop";
}

TEST_F(FramedNavigation, APopThroughThePlainStackOffScreenLeavesNoStaleContext) {
  stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
  // Loads the view without making the stack appear. The view must exist before the pushes, or the
  // pages would get no records, as with the root.
  stack_->view();
  ns::Ref<ZDUser> first = user("8");
  stack_->pushViewControllerInContextOfUser(ns::make<ui::ViewController>(), false, first);
  stack_->pushViewControllerInContextOfUser(ns::make<ui::ViewController>(), false, user("9"));
  // As the facade pops a hidden tab: through the plain stack, with no page shown.
  ui::NavigationController& plain = *stack_;
  // The call goes through the base class, so a pop by code that knows just the plain stack must
  // leave the records matching the pages too. With user 9's page gone, user 8 is current again.
  plain.popViewControllerAnimated(false);
  EXPECT_EQ(stack_->currentUser(), first);
  plain.popToRootViewControllerAnimated(false);
  EXPECT_EQ(stack_->currentUser(), nullptr);
}

TEST_F(FramedNavigation, TheFriendPickerComparesTheTopPageAndTellsItOnce) {
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  auto page = ns::make<ListeningPage>();
  // A null user is a valid context here, and it is what puts the "-" in the expected text.
  stack.pushViewControllerInContextOfUser(page, false, nullptr);
  ns::Ref<ZDUser> rival = user("9");
  stack.pickerFinishedWithSelectedUser(rival);
  // Giving the same user again must not be reported, or the page would hear about a change that
  // did not happen and might load its content twice.
  stack.pickerFinishedWithSelectedUser(rival);
  EXPECT_EQ(page->heard, std::vector<std::string>{"- vs 9"}) << "the second answer changes nothing";
  EXPECT_EQ(stack.comparisonUser(), rival.get());
}

TEST_F(FramedNavigation, ASignedInUserChangeRewritesTheRecordsAndThePlayerBanners) {
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  ns::Ref<ZDUser> before = user("5", "Old");
  ns::Ref<ZDUser> after = user("6", "New");
  ns::Ref<ZDUser> other = user("8");
  // Compared with the old user (another object of the same id), about another user, about the old user.
  stack.pushViewControllerInContextOfLocalUserComparedTo(ns::make<ui::ViewController>(), false, user("5"));
  stack.pushViewControllerInContextOfUser(ns::make<ui::ViewController>(), false, other);
  stack.pushViewControllerInContextOfUser(ns::make<BannerPage>("PlayerBanner", before), false, before);
  // The banner cell is kept in the page's record. The bare pointer is good as long as that record
  // holds the cell, and the later checks compare with it.
  auto* banner = dynamic_cast<ZDPlayerBannerCell*>(stack.controllerInfos().back().banner.get());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->playerNameLabel()->text(), "Old");

  // The post calls its listeners before it returns, so the records can be read straight after it.
  ns::NotificationCenter::defaultCenter().postNotification(
      ZDNSNotificationUserChanged, nullptr,
      ns::Dictionary{{ZDNSNotificationInfoPreviousUser, ns::Value(before)},
                     {ZDNSNotificationInfoCurrentUser, ns::Value(after)}});
  const std::vector<ZDFramedControllerInfo>& records = stack.controllerInfos();
  // The compared user was a separate object with id 5, so this replacement shows that records are
  // matched by id and not by pointer.
  EXPECT_EQ(records[0].comparedToUser, after);
  EXPECT_EQ(records[1].user, other) << "another user's page stays";
  EXPECT_EQ(records[1].comparedToUser, nullptr);
  EXPECT_EQ(records[2].user, after);
  EXPECT_EQ(records[2].comparedToUser, nullptr);
  // The cell is the one from before with a new user in it. Building another cell would break the
  // pointer check on the strip below.
  EXPECT_EQ(banner->user(), after.get());
  EXPECT_EQ(banner->playerNameLabel()->text(), "New");
  EXPECT_EQ(stack.bannerView()->bannerSubview(), banner) << "still shown";
}

TEST_F(FramedNavigation, AnAnimatedPushMovesTheStripsWithThePagesAndEndsWithThem) {
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  auto bannerPage = ns::make<BannerPage>();
  stack.pushViewController(bannerPage, true);
  // The extra hundredth carries the clock just past the end of the slide, so the follow-ups that
  // run at its end have run too.
  clock_.advance(ui::NavigationController::kSlideSeconds + 0.01);
  ASSERT_EQ(blockNames(), (std::vector<std::string>{"framedPageParts", "framedChrome"}))
      << "the banner comes with its page, the bar with the slide";
  // The two blocks have lengths of their own: what belongs to a page lasts as long as the
  // platform's page slide, while the bar uses the framed stack's constant.
  EXPECT_EQ(blocks()[0].duration, ui::NavigationController::kSlideSeconds);
  EXPECT_EQ(blocks()[1].duration, ZDFramedNavigationController::kSlideSeconds);
  EXPECT_EQ(stack.visibilityDoes(), (Visibility{true, false, true}));
  EXPECT_EQ(stack.bannerView()->frame().origin, (ui::Point{0, 44}));

  ui::Animations::shared().clear();
  auto bottomPage = ns::make<BottomPage>();
  stack.pushViewController(bottomPage, true);
  EXPECT_EQ(stack.customBottomView(), bottomPage->bottom.get()) << "it comes in beside its page";
  // The frame drawn at the start is one screen width to the right, beside the incoming page, and
  // already at its final height of 460 - 40 = 420, so the view moves sideways only.
  EXPECT_EQ(bottomPage->bottom->presentationFrame().origin, (ui::Point{320, 460 - 40}));
  clock_.advance(ui::NavigationController::kSlideSeconds + 0.01);
  EXPECT_EQ(stack.visibilityDoes(), (Visibility{false, true, true}));
  EXPECT_EQ(bottomPage->bottom->frame().origin, (ui::Point{0, 460 - 40}));
  EXPECT_EQ(stack.bannerView()->bannerSubview(), nullptr) << "the banner went with its page";
  EXPECT_FALSE(ui::Animations::shared().isAnimating()) << "all at rest when the page is";

  // Back to the banner page: the bottom view goes with its page, the banner comes with its own.
  ui::Animations::shared().clear();
  // In a pop the page below comes from the left, so its banner has to start at x -320 where a push
  // would start from the right.
  stack.popViewControllerAnimated(true);
  EXPECT_EQ(stack.bannerView()->bannerSubview(), stack.bannerCellForViewController(bannerPage.get()));
  EXPECT_EQ(stack.bannerView()->presentationFrame().origin, (ui::Point{-320, 44}))
      << "beside the page coming back";
  clock_.advance(ui::NavigationController::kSlideSeconds + 0.01);
  EXPECT_EQ(stack.customBottomView(), nullptr);
  EXPECT_EQ(bottomPage->bottom->superview(), nullptr);
  EXPECT_EQ(stack.visibilityDoes(), (Visibility{true, false, true}));
  EXPECT_EQ(stack.bannerView()->frame().origin, (ui::Point{0, 44}));
  EXPECT_FALSE(ui::Animations::shared().isAnimating());

  // A page that wants the same things moves nothing but itself.
  ui::Animations::shared().clear();
  // Both pages want a banner and a bar and no bottom view, so the flags are equal before and after
  // and the stack has no block of its own to start.
  stack.pushViewController(ns::make<BannerPage>(), true);
  settle();
  EXPECT_TRUE(blockNames().empty());
}

// A banner page without the bar, as a tab's first page.
class BannerPageWithoutBar : public BannerPage, public ZDFramedNavigationControllerBehavior {
 public:
  // Keeps the banner and refuses the bar, so that leaving and returning to this page moves the two
  // strips in opposite directions.
  bool shouldShowNavBar() override { return false; }
};

// A page's own parts: what it shows in its frame, its banner while the strip holds it, its bottom
// view while it is up.
std::vector<const ui::View*> partsOf(ZDFramedNavigationController& stack, ui::ViewController& page) {
  std::vector<const ui::View*> parts;
  // A page whose view is not under the stack has no parts on screen. Its list is empty and the
  // overlap check then has nothing to compare.
  if (!page.view().isDescendantOf(&stack.view())) return parts;
  if (auto* wrapper = dynamic_cast<ZDFramedContentWrapperView*>(&page.view()))
    parts.push_back(&wrapper->wrappedView());
  // A page may have no banner cell, or have one that is not up at the moment. Having a superview
  // is what tells that the cell is in the strip.
  if (ZDBannerCell* banner = stack.bannerCellForViewController(&page);
      banner != nullptr && banner->superview())
    parts.push_back(banner);
  if (auto* bottom = dynamic_cast<ZDCustomBottomView*>(&page);
      bottom != nullptr && bottom->getBottomView()->superview())
    parts.push_back(bottom->getBottomView());
  // The bar is the page's while it shows the page's item.
  if (!stack.isNavigationBarHidden() && stack.navigationBar().topItem() == &page.navigationItem())
    parts.push_back(&stack.navigationBar());
  return parts;
}

// Where the view is drawn now, in the stack view's coordinates.
ui::Rect drawnRect(const ui::View& view, const ui::View& top) {
  // Takes two opposite corners through the positions as drawn, so views in mid-slide are measured
  // where they are seen and not where they will end. The smaller corner and the absolute
  // differences keep the size positive should a transform swap the corners.
  const ui::Rect bounds = view.bounds();
  const ui::Point a = ui::pointToWindowAsDrawn(view, bounds.origin);
  const ui::Point b = ui::pointToWindowAsDrawn(view, ui::Point{bounds.maxX(), bounds.maxY()});
  // Subtracting the stack's own drawn origin makes the result independent of where the stack lies.
  const ui::Point origin = ui::pointToWindowAsDrawn(top, top.bounds().origin);
  return ui::Rect::make(std::min(a.x, b.x) - origin.x, std::min(a.y, b.y) - origin.y, std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

// Each change between pages comes to rest within half a second (30 frames of a 60 Hz clock) and no
// frame on the way shows a part of one page over a part of the other.
TEST_F(FramedNavigation, EveryChangeOfPageComesToRestInHalfASecondWithoutMixingThePages) {
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  stack.view().setFrame(ui::Rect::make(0, 0, 320, 460));
  // Gives the page a colour of its own, on the wrapped view if there is one. Without a colour the
  // page's movement would change no pixels, and the loop that waits for rest could stop too early.
  const auto paint = [](ui::ViewController& page, ui::Colour colour) {
    auto* wrapper = dynamic_cast<ZDFramedContentWrapperView*>(&page.view());
    (wrapper != nullptr ? wrapper->wrappedView() : page.view()).setBackgroundColour(colour);
  };
  auto first = ns::make<BannerPageWithoutBar>();
  stack.pushViewController(first, false);
  paint(*first, ui::Colour(0.2, 0.3, 0.6, 1));
  auto list = withRightButton(ns::make<ui::ViewController>());
  auto bottomPage = ns::make<BottomPage>();
  bottomPage->bottom->setBackgroundColour(ui::Colour(0.8, 0.4, 0.2, 1));

  struct Change {
    const char* name;
    std::function<void()> make;
  };
  // The order matters, as each change starts from the page the one before left on top: first,
  // list, bottom page, list again, first again.
  const Change changes[] = {
      {"the banner goes, the bar comes", [&] { stack.pushViewController(list, true); }},
      {"a bottom view comes", [&] { stack.pushViewController(bottomPage, true); }},
      {"the bottom view goes", [&] { stack.popViewControllerAnimated(true); }},
      {"the bar goes, the banner comes back", [&] { stack.popViewControllerAnimated(true); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // Held by a reference, because a pop lets go of the page and its parts are still looked at
    // while it slides out.
    ns::Ref<ui::ViewController> leaving(stack.topViewController());
    change.make();
    ns::Ref<ui::ViewController> coming(stack.topViewController());
    paint(*coming, ui::Colour(0.3, 0.6, 0.3, 1));
    ui::Compositor compositor(320, 460, 1.0);
    compositor.compose(&stack.view());
    std::vector<std::uint8_t> last = compositor.pixels();
    int frames = 0;
    // Counts frames until one is equal to the frame before it and nothing animates, so the still
    // frame is counted too. The limit of 120, two seconds, ends the loop if the page does not come
    // to rest.
    for (bool moving = true; moving && frames < 120; ++frames) {
      clock_.advance(1.0 / 60);
      compositor.compose(&stack.view());
      // Both conditions are needed: the animations may be over while the last step still changed
      // the picture, and a slow animation may draw two equal frames in a row.
      moving = ui::Animations::shared().isAnimating() || compositor.pixels() != last;
      last = compositor.pixels();
      const ui::Rect shown = stack.view().bounds();
      for (const ui::View* a : partsOf(stack, *leaving)) {
        for (const ui::View* b : partsOf(stack, *coming)) {
          // Cut to the stack's bounds, so parts that meet outside the visible area do not count.
          const ui::Rect overlap =
              drawnRect(*a, stack.view()).intersection(drawnRect(*b, stack.view())).intersection(shown);
          // Up to one square point is let through for rounding at a shared edge. A sliver 0.001
          // wide along 416 points is 0.4 and passes; 0.01 wide is 4.16 and fails.
          EXPECT_FALSE(!overlap.isEmpty() && overlap.size.width * overlap.size.height > 1)
              << "frame " << frames << ": a " << typeid(*a).name() << " of the page going lies over a "
              << typeid(*b).name() << " of the page coming";
        }
      }
    }
    // 30 frames of a sixtieth are the half second, with the still frame at the end included.
    EXPECT_LE(frames, 30) << "frames until the page came to rest";
  }
}

TEST_F(FramedNavigation, KeyboardChangesDuringAPushLayNothingOut) {
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  // The root has neither bar nor banner, so this is the full height of 460.
  const ui::Rect before = stack.frameView()->frame();
  stack.pushViewController(ns::make<KeyboardPage>(stack), true);
  EXPECT_TRUE(stack.isKeyboardShown());
  EXPECT_EQ(blockNames(), (std::vector<std::string>{"framedPageParts", "framedChrome"}))
      << "only the push's own slide: the bar beside the page, the frame below it";
  // The push call has returned but its slide is still running. This change does start a block of
  // its own, and its 200 takes the place of the 216 told while the page was loading.
  stack.adjustForKeyboard(true, 200);
  EXPECT_EQ(blockNames(), (std::vector<std::string>{"framedPageParts", "framedChrome", "keyboardAdjustment"}));
  // The bar comes in with the slide; once the page is in, the frame lies between the bar and the keys.
  settle();
  // 460 - 44 - 200 gives 216. That equals the first keyboard height by chance and is the height of
  // the frame.
  EXPECT_EQ(stack.frameView()->frame().size.height, before.size.height - 44 - 200)
      << "below the bar, above the keys";
}

TEST_F(FramedNavigation, ABannerOfAnotherClassIsLoggedAndNoEmptyStripSlidesIn) {
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  std::vector<std::string> lines;
  {
    // The sink listens just for the length of the block. The push makes the banner cell before it
    // returns, so the line is caught although the slide has not yet run.
    plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    stack.pushViewController(ns::make<BannerPage>("TableCellHelperAction"), true);
  }
  settle();
  // Looks for the text anywhere in a line, so whatever the log puts around it does not matter.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("An ZDTableCellHelperActionCell isn't an ZDTableViewCell") != std::string::npos;
  }));
  EXPECT_FALSE(stack.visibilityDoes().showBanner);
  EXPECT_TRUE(stack.visibilityDoes().showNavBar) << "the bar still slides in";
  // The strip rests at -14 and ends at 44, level with the lower edge of the bar, just as for a
  // page without a banner.
  EXPECT_EQ(stack.bannerView()->frame().origin.y, 44 - 58) << "the strip stays behind the bar";
  EXPECT_EQ(stack.bannerView()->bannerSubview(), nullptr);
}

TEST_F(FramedNavigation, ThePlayerBannerSaysWhatThePlayerPlays) {
  struct Case {
    const char* id;
    const char* online;
    const char* playing;
    bool onlineLabel;
  };
  // User 0 gets "Playing" and no online label even though he is set to offline. For user 8 the
  // online flag picks the wording, and the small first letter follows the label "ONLINE" in front
  // of it.
  const Case cases[] = {{"0", "false", "Playing Free Kick", false},
                        {"8", "true", "playing Free Kick", true},
                        {"8", "false", "Last played Free Kick", false}};
  for (const Case& c : cases) {
    ns::Ref<ZDUser> player = user(c.id, "Kicker");
    player->setOnlineAsString(c.online);
    player->setLastPlayedGameName("Free Kick");
    player->setGamerScore("1234");
    // The reference has to stay in scope, as the cast below gives a bare pointer into the same
    // cell.
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("PlayerBanner");
    auto* cell = dynamic_cast<ZDPlayerBannerCell*>(loaded.get());
    ASSERT_NE(cell, nullptr);
    cell->changeResource(player);
    SCOPED_TRACE(c.playing);
    EXPECT_EQ(cell->nowPlayingLabel()->text(), c.playing);
    EXPECT_EQ(cell->playerNameLabel()->text(), "Kicker");
    EXPECT_EQ(cell->rivezPtsLabel()->text(), "1234");
    // An assertion that ends the test, because the lines below read the label's text and frame and
    // would follow a null pointer.
    ASSERT_EQ(cell->onlineStatusLabel() != nullptr, c.onlineLabel);
    if (c.onlineLabel) {
      EXPECT_EQ(cell->onlineStatusLabel()->text(), "ONLINE");
      // With the label up, the text starts 4 points after it; without it, the text moves back to
      // the left edge of the player's name.
      EXPECT_EQ(cell->nowPlayingLabel()->frame().origin.x, cell->onlineStatusLabel()->frame().maxX() + 4);
    } else {
      EXPECT_EQ(cell->nowPlayingLabel()->frame().origin.x, cell->playerNameLabel()->frame().origin.x);
    }
  }
  // Without a user only the offline background shows.
  ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("PlayerBanner");
  auto* cell = dynamic_cast<ZDPlayerBannerCell*>(loaded.get());
  cell->changeResource(nullptr);
  // The one view left is the background. Its picture is 320 wide, which tells the offline picture
  // from the 64-wide ZDPlayerBanner.png written in the set-up.
  ASSERT_EQ(cell->contentView().subviews().size(), 1u);
  EXPECT_EQ(cell->bgView()->image()->size(), (ui::Size{320, 58}));
}

TEST_F(FramedNavigation, ThePictureFrameLiesTwoViewsUpOnceAndGoesWithTheCell) {
  auto holder = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 58));
  ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("PlayerBanner");
  auto* cell = dynamic_cast<ZDPlayerBannerCell*>(loaded.get());
  ASSERT_NE(cell, nullptr);
  // The strip's 320x58 less the insets of 6 at the sides and 8 at top and bottom.
  cell->setFrame(ui::Rect::make(0, 0, 308, 42));
  auto wrapper = ns::make<ZDFramedContentWrapperView>(loaded);
  wrapper->setFrame(ui::Rect::make(0, 0, 320, 58));
  wrapper->setContentInsets(ZDContentFrameView::getContentInsets());
  holder->addSubview(wrapper);
  // Counts image views that are direct children of the holder. The frame picture is put there, two
  // levels above the cell, where it can reach past the cell's bounds.
  const auto frames = [&] {
    return std::count_if(
        holder->subviews().begin(), holder->subviews().end(),
        [](const ns::Ref<ui::View>& view) { return dynamic_cast<ui::ImageView*>(view.get()); });
  };
  cell->changeResource(user("0", "Me"));
  // Laid out twice on purpose: a layout that added the frame without looking for the one already
  // there would give a count of 2.
  cell->layoutSubviews();
  cell->layoutSubviews();
  ASSERT_EQ(frames(), 1);
  // Centred on the 36-point picture at (3, 3) of the cell, which sits at (6, 8) in the strip.
  EXPECT_EQ(cell->frameView()->frame(), ui::Rect::make(6, 8, 42, 42));
  // The picture's centre is at 6 + 3 + 18 = 27 across and 8 + 3 + 18 = 29 down in the holder. Half
  // of 42 taken off both gives the (6, 8) expected of the frame.
  EXPECT_EQ(cell->profileView()->frame(), ui::Rect::make(3, 3, 36, 36));
  EXPECT_EQ(cell->playerNameLabel()->frame().origin.x, 42 + 9);
  // The frame is not a child of the cell, so removing the cell does not take it along by itself;
  // the cell has to remove it as it leaves.
  cell->removeFromSuperview();
  EXPECT_EQ(frames(), 0);
}

TEST_F(FramedNavigation, TappingTheBannerOrItsPictureReachesThePage) {
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  auto page = ns::make<BannerPage>();
  stack.pushViewController(page, false);
  settle();
  auto* banner = dynamic_cast<ZDPlayerBannerCell*>(stack.bannerView()->bannerSubview());
  ASSERT_NE(banner, nullptr);
  // Tapped through the window, as a player does: the page's view lies over the banner's strip.
  auto window = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
  // The window holds the stack's view by a reference of its own, next to the one the stack has.
  window->addSubview(ns::Ref<ui::View>(&stack.view()));
  ui::TestDriver driver(*window);
  EXPECT_TRUE(driver.tapView(*banner));
  // The picture has its own way to answer a tap. This page does not take it up, so the tap counts
  // as one on the banner, and the two taps make two clicks.
  EXPECT_TRUE(driver.tapView(*banner->profileView()));
  EXPECT_EQ(page->clicks, 2) << "a provider without its own picture answer counts a click";
}

TEST_F(FramedNavigation, TheIntroGradientCarriesAContentFrameRoundedOnALargeScreen) {
  for (const bool large : {false, true}) {
    // Set before the view is built, because the corners and the insets depend on the screen at
    // hand. The tear-down puts the phone screen back.
    ui::Screen::mainScreen().configure(large ? ui::Size{1024, 768} : ui::Size{320, 480}, 1.0, 20.0);
    const ui::InterfaceLayout layout{{{"intro",
                                       "ZDIntroPatternedGradientView",
                                       {{"frame", ns::Value(std::vector<ns::Value>{0.0, 0.0, 300.0, 400.0})}},
                                       {}}},
                                     {},
                                     {}};
    // The view is built from its class name and properties as an interface file would do it, so
    // the name has to be known to the interface loader.
    const std::vector<ns::Ref<ns::Object>> built = ui::InterfaceFiles::build(layout, nullptr);
    ASSERT_EQ(built.size(), 1u);
    auto* intro = dynamic_cast<ZDIntroPatternedGradientView*>(built.front().get());
    ASSERT_NE(intro, nullptr);
    auto* frame =
        dynamic_cast<ZDContentFrameView*>(intro->viewWithTag(ZDIntroPatternedGradientView::kContentFrameTag));
    ASSERT_NE(frame, nullptr);
    // The frame found by its tag and the one from the accessor must be the same object, so code
    // may use either way to reach it.
    EXPECT_EQ(frame, intro->contentFrameView());
    EXPECT_EQ(frame->frame(), ui::Rect::make(0, 0, 300, 400));
    // Both sizes are flexible, so the content frame goes on filling the gradient when that is
    // resized.
    EXPECT_EQ(frame->autoresizingMask(),
              static_cast<unsigned>(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight));
    EXPECT_EQ(frame->roundedCorners(), large);
    // On a large screen the bottom inset falls from 8 to 0 while the other three stay the same.
    EXPECT_EQ(ZDContentFrameView::getContentInsets(), (ui::EdgeInsets{8, 6, large ? 0.0 : 8.0, 6}));
  }
}

TEST_F(FramedNavigation, AFramedPageWithAPlayerBannerLooksRight) {
  bundle_.gameArt();
  auto window = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 460));
  // An opaque ground under the stack, so the clear inside of the frame border shows a known colour
  // in the picture.
  window->setBackgroundColour(ui::Colour{0.85, 0.87, 0.9, 1});
  ZDFramedNavigationController& stack = onScreen(ns::make<ui::ViewController>());
  window->addSubview(ns::Ref<ui::View>(&stack.view()));
  ns::Ref<ZDUser> me = user("0", "Kicker");
  me->setLastPlayedGameName("Free Kick");
  me->setGamerScore("1234");
  auto page = ns::make<BannerPage>("PlayerBanner", me);
  page->setTitle("Scores");
  // Set before the push, while view() is still the page's own view. Afterwards the same call would
  // colour the wrapper.
  page->view().setBackgroundColour(ui::Colour{0.97, 0.97, 0.95, 1});
  stack.pushViewController(page, false);
  // Nothing may be moving when the picture is taken, or it would depend on the moment.
  settle();
  ui_test::expectGolden(*window, "zd_framed_page");
}

}  // namespace
