// The dashboard's root controller under the facade, on the manual clock: content moving in and out
// with the game told at the ends, hiding with nothing shown, the large screen's shadow, modal pages
// inside the content, the container kept clear of the keyboard (and a framed stack making room for
// its page's own adjustment), a framed stack's default context and the initial modal web content.
#include <gtest/gtest.h>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// A page that asks for 85 points above the keyboard.
class RaisedPage : public ui::ViewController, public ZDKeyboardAdjustment {
 public:
  // The value has to agree with the keyboard height expected of the framed stack, where a page
  // without this interface gives 0.
  double keyboardAdjustment() override { return 85; }
};

// The screen size and the initial content address are global and outlive a test, so the fixture
// resets them however the test ended.
class RootController : public SessionFixture {
 protected:
  // The globals are put back before the base class takes the session down.
  void TearDown() override {
    ZuraDuzav::setInitialDashboardModalContentURL(std::nullopt);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
    SessionFixture::TearDown();
  }

  // The code under test tells a large screen from a phone by the configured size. Call this before
  // opening the dashboard, because the layout is chosen as it opens.
  static void useLargeScreen() { ui::Screen::mainScreen().configure(ui::Size{768, 1024}, 1.0, 20.0); }

  // The dashboard open with a plain page as its content, its move-in over.
  ns::Ref<ui::ViewController> openWithPlainPage() {
    // Advancing by the full transition time leaves the dashboard at rest, so what a test does next
    // is not mixed with the move-in.
    auto page = ns::make<ui::ViewController>();
    ZuraDuzav::presentRootControllerWithModal(page);
    advance(ZDRootController::kTransitionSeconds);
    return page;
  }

  // Posts straight to the default centre with no sender, which stands in for a real keyboard or a
  // turned device.
  static void post(const char* name, ns::Dictionary info = {}) {
    ns::NotificationCenter::defaultCenter().postNotification(name, nullptr, std::move(info));
  }
};

// Walks one opening and one closing along the clock. The "will" calls come at once and the "did"
// calls at exactly 0.5 s, which the steps of 0.49 and 0.01 s pin from both sides.
TEST_F(RootController, ContentMovesInAndOutAndTheGameHearsEachEndHalfASecondLater) {
  withAccount();
  auto page = ns::make<ui::ViewController>();
  ZuraDuzav::presentRootControllerWithModal(page);
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(root()->containerView()->superview(), &root()->view()) << "from the interface file";
  EXPECT_EQ(page->view().superview(), root()->containerView());
  EXPECT_EQ(page->view().frame(), ZuraDuzav::getDashboardBounds());
  // The last subview is drawn on top, so the container must be at the end of the list or the
  // overlay would cover the content.
  EXPECT_EQ(root()->view().subviews().back().get(), root()->containerView()) << "in front of the overlay";
  EXPECT_EQ(delegate_->calls, std::vector<std::string>{"dashboardWillAppear"});
  advance(0.49);
  EXPECT_EQ(delegate_->calls.size(), 1u);
  advance(0.01);
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"dashboardWillAppear", "dashboardDidAppear"}));
  EXPECT_DOUBLE_EQ(root()->bgOverlay()->alpha(), 1.0);

  ZuraDuzav::dismissDashboard();
  // Hidden is set at once while the transition still runs, so it is no sign that the dashboard has
  // gone.
  EXPECT_TRUE(root()->containerView()->isHidden());
  advance(0.49);
  // The third call is dashboardWillDisappear; the fourth is still to come.
  EXPECT_EQ(delegate_->calls.size(), 3u);
  // Taken before the last step, while the page still has its view. Holding it lets the test check
  // that it was detached even though the page has let go of it.
  ns::Ref<ui::View> pageView(&page->view());
  advance(0.01);
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"dashboardWillAppear", "dashboardDidAppear",
                                                        "dashboardWillDisappear", "dashboardDidDisappear"}));
  EXPECT_EQ(root(), nullptr);
  EXPECT_EQ(pageView->superview(), nullptr);
  EXPECT_FALSE(page->isViewLoaded()) << "the content's view is let go";
}

// The root is loaded but never presented, so it has no content to move out.
TEST_F(RootController, HidingWithNoContentDoesAndReportsNothing) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("Root");
  auto* shown = dynamic_cast<ZDRootController*>(loaded.get());
  ASSERT_NE(shown, nullptr);
  // Drops the animation blocks recorded so far, so that an empty list at the end means
  // hideController() added none.
  ui::Animations::shared().clear();
  shown->hideController();
  // Twice the transition time, enough for a late report to the game to show up.
  advance(1.0);
  EXPECT_FALSE(shown->containerView()->isHidden());
  EXPECT_TRUE(ui::Animations::shared().blocks().empty());
  EXPECT_TRUE(delegate_->calls.empty());
}

// Opens the dashboard in two ways on the same large screen: with ordinary content it has a shadow,
// and with a modal overlay it has none.
TEST_F(RootController, OnALargeScreenTheShadowLiesBehindTheContainerUnlessAnOverlayTakesItAway) {
  useLargeScreen();
  withAccount();
  openWithPlainPage();
  ASSERT_NE(root(), nullptr);
  ui::ImageView* shadow = root()->bgDropShadow();
  ASSERT_NE(shadow, nullptr);
  // The first subview lies at the very back, so the shadow cannot cover the content.
  EXPECT_EQ(root()->containerView()->subviews().front().get(), shadow);
  EXPECT_EQ(shadow->frame(), ui::Rect::make(0, 0, 646, 486)) << "the dashboard grown by its own offsets";
  ZuraDuzav::dismissDashboard();
  // The first dashboard has to be gone before the overlay opens, otherwise root() could still be
  // the old root with its shadow.
  advance(ZDRootController::kTransitionSeconds);

  ZuraDuzav::presentModalOverlay(ns::make<ui::ViewController>(), false);
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(root()->bgDropShadow(), nullptr);
  // With the shadow taken away the container still has a view in first place, so the content
  // itself was not removed along with it.
  EXPECT_NE(root()->containerView()->subviews().front().get(), nullptr);
}

// A large screen keeps its modal page in nonFullscreenModalController() and puts its view inside
// the content; a phone uses the ordinary modal parent. Callers can ask modalViewController() in
// both cases.
TEST_F(RootController, ModalPagesShowInsideTheContentOnALargeScreenOnly) {
  // The phone comes first because the large size stays set until TearDown.
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "large screen" : "phone");
    if (large) useLargeScreen();
    withAccount();
    ns::Ref<ui::ViewController> page = openWithPlainPage();
    ASSERT_NE(root(), nullptr);
    auto modal = ns::make<ui::ViewController>();
    ASSERT_TRUE(root()->presentModalViewController(modal, true));
    EXPECT_EQ(root()->modalViewController(), modal.get());
    EXPECT_EQ(root()->nonFullscreenModalController(), large ? modal.get() : nullptr);
    // On a large screen the modal has no parent controller, so code that climbs from the modal to
    // its parent does not reach the root there.
    EXPECT_EQ(modal->parentViewController(), large ? nullptr : root());
    if (large) {
      EXPECT_EQ(modal->view().superview(), &page->view());
      EXPECT_EQ(modal->view().frame(), page->view().bounds());
      // Dismissing merely hides the view here, and the root goes on holding the controller.
      // Whether a modal is open must therefore be read from modalViewController(), not from the
      // held controller.
      root()->dismissModalViewControllerAnimated(true);
      EXPECT_TRUE(modal->view().isHidden());
      EXPECT_EQ(root()->nonFullscreenModalController(), modal.get()) << "kept till the next one";
      EXPECT_EQ(root()->modalViewController(), nullptr) << "but no longer the modal";
    }
    // Closes without the transition so that the second pass opens a new root on the other screen
    // size.
    ZuraDuzav::destroyDashboard();
  }
}

// Asks about all four interface orientations for a portrait and a landscape dashboard; exactly the
// one that is set may be accepted, so even the opposite landscape is refused.
TEST_F(RootController, TheRootTurnsOnlyToTheDashboardsOrientation) {
  for (int orientation : {1, 3}) {
    ZuraDuzav::setDashboardOrientation(orientation);
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("Root");
    for (int asked = 1; asked <= 4; ++asked) {
      EXPECT_EQ(loaded->shouldAutorotateToInterfaceOrientation(static_cast<ui::InterfaceOrientation>(asked)),
                asked == orientation)
          << orientation << " " << asked;
    }
  }
  // The orientation is shared by the whole facade and TearDown here does not reset it, so the test
  // puts portrait back.
  ZuraDuzav::setDashboardOrientation(1);
}

// Moves the container by keyboard notices and by turns while the keyboard is up, and reads its
// centre after each step.
TEST_F(RootController, OnALargeScreenTheContainerClearsTheKeyboardInLandscapeOnly) {
  useLargeScreen();
  withAccount();
  ZuraDuzav::setDashboardOrientation(3);
  openWithPlainPage();
  ASSERT_NE(root(), nullptr);
  ui::View& container = *root()->containerView();
  // With a bounds origin of 0, a centre at half the height would put the top edge at 0, so the
  // extra 30 leaves the container 30 points below the top, as high as it can go with a small
  // margin.
  const double raised = container.bounds().origin.y + container.bounds().size.height / 2 + 30;

  post(ui::Keyboard::kWillShowNotification);
  EXPECT_TRUE(root()->keyboardShowing());
  EXPECT_DOUBLE_EQ(container.center().y, raised);
  // Between the two landscapes nothing moves; to portrait the container rests.
  ZuraDuzav::setDashboardOrientation(4);
  EXPECT_DOUBLE_EQ(container.center().y, raised);
  ZuraDuzav::setDashboardOrientation(1);
  EXPECT_DOUBLE_EQ(container.center().y, ZDRootController::kPortraitCentreY);
  ZuraDuzav::setDashboardOrientation(3);
  EXPECT_DOUBLE_EQ(container.center().y, raised);

  struct Case {
    int orientation;
    double hiddenCentreY;
  };
  // The resting centre differs by orientation: 373 in landscape and 491 in portrait. Showing and
  // hiding must end there whether or not showing moved the container.
  for (const Case& test : {Case{3, 373}, Case{1, 491}}) {
    ZuraDuzav::setDashboardOrientation(test.orientation);
    post(ui::Keyboard::kWillShowNotification);
    post(ui::Keyboard::kWillHideNotification);
    EXPECT_FALSE(root()->keyboardShowing());
    EXPECT_DOUBLE_EQ(container.center().y, test.hiddenCentreY) << test.orientation;
  }
  // A notice without both orientations is ignored.
  post(ui::Keyboard::kWillShowNotification);
  // The keyboard is up and the dashboard is in portrait, so a complete notice of a turn to
  // landscape would be a reason to raise the container.
  const double before = container.center().y;
  post(ZDNSNotificationDashboardOrientationChanged, ns::Dictionary{{ZDNSNotificationInfoNewOrientation, 3}});
  EXPECT_DOUBLE_EQ(container.center().y, before);
}

// The stack makes room when two things hold together: the dashboard is in landscape and its page
// asks for an adjustment. The second case lacks the landscape and the third lacks the request.
TEST_F(RootController, AFramedStackMakesRoomForItsPagesAdjustmentInLandscapeOnly) {
  useLargeScreen();
  withAccount();
  struct Case {
    int orientation;
    bool raisedPage;
    bool shown;
  };
  for (const Case& test : {Case{3, true, true}, Case{1, true, false}, Case{3, false, false}}) {
    ZuraDuzav::setDashboardOrientation(test.orientation);
    ns::Ref<ui::ViewController> page = test.raisedPage ? ns::Ref<ui::ViewController>(ns::make<RaisedPage>())
                                                       : ns::make<ui::ViewController>();
    ns::Ref<ZDFramedNavigationController> stack = ZDFramedNavigationController::withRoot(page);
    ZuraDuzav::presentRootControllerWithModal(stack);
    // The keyboard notice comes after the move-in, when the stack is in place and the root knows
    // it as its content.
    advance(ZDRootController::kTransitionSeconds);
    ASSERT_NE(root(), nullptr);
    post(ui::Keyboard::kWillShowNotification);
    EXPECT_EQ(stack->isKeyboardShown(), test.shown) << test.orientation << " " << test.raisedPage;
    // The height follows the page alone. In portrait it is 85 although the stack does not count
    // the keyboard as shown, so the height must not be used to tell whether it is up.
    EXPECT_EQ(stack->keyboardHeight(), test.raisedPage ? 85 : 0);
    post(ui::Keyboard::kWillHideNotification);
    EXPECT_FALSE(stack->isKeyboardShown());
    // Each case needs its own root and stack, because the content is given when the dashboard
    // opens.
    ZuraDuzav::destroyDashboard();
  }
  ZuraDuzav::setDashboardOrientation(1);
}

// A stack started from a plain page has no record of whose content is shown, so it falls back to
// the local user.
TEST_F(RootController, AFramedStackWithoutRecordsBrowsesTheLocalUser) {
  withAccount();
  auto me = ns::make<ZDUser>();
  me->setResourceId(std::string("42"));
  // Set before the stack is created, so the fallback has a user with a known id to find.
  ZuraDuzav::setLocalUser(me);
  ns::Ref<ZDFramedNavigationController> stack =
      ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
  ZuraDuzav::presentRootControllerWithModal(stack);
  advance(ZDRootController::kTransitionSeconds);
  ASSERT_NE(stack->currentUser(), nullptr);
  EXPECT_EQ(stack->currentUser()->resourceId(), std::optional<std::string>("42"));
  stack->pushViewController(ns::make<ui::ViewController>(), false);
  // One record for two controllers: the root page was never recorded, and the push wrote the first
  // entry. It carries the local user over, so the next page has the same context.
  ASSERT_EQ(stack->controllerInfos().size(), 1u);
  ASSERT_NE(stack->controllerInfos()[0].user, nullptr);
  EXPECT_EQ(stack->controllerInfos()[0].user->resourceId(), std::optional<std::string>("42"));
  ZuraDuzav::destroyDashboard();
}

// Guards against the root staying registered for notices after it is freed, which would make a
// later keyboard or turn call into dead memory.
TEST_F(RootController, AClosedLargeScreenDashboardNoLongerHearsTheKeyboard) {
  useLargeScreen();
  withAccount();
  openWithPlainPage();
  ASSERT_NE(root(), nullptr);
  // A weak handle does not keep the root alive, so it can show that closing really frees it. A Ref
  // here would defeat the test.
  const ns::Weak<ZDRootController> closed(root());
  ZuraDuzav::dismissDashboard();
  advance(ZDRootController::kTransitionSeconds);
  ASSERT_EQ(root(), nullptr);
  ASSERT_FALSE(closed.lock()) << "the root is let go";
  // The sanitizer catches a call into the freed root.
  post(ui::Keyboard::kWillShowNotification);
  // Carries both orientations, because a notice that lacks one is ignored and would prove nothing.
  post(ZDNSNotificationDashboardOrientationChanged,
       ns::Dictionary{{ZDNSNotificationInfoNewOrientation, 1}, {ZDNSNotificationInfoOldOrientation, 3}});
}

// The stored address is used up by the first hub that appears. A dashboard with plain content must
// leave it for that hub, so both are opened in turn.
TEST_F(RootController, TheHubOpensTheInitialModalContentOnceHalfASecondAfterAppearingPlainContentLeavesIt) {
  withAccount();
  // The page is there: a failed load would close the content on its own, whenever the reply came.
  standin::ScriptedReply page;
  // The reply repeats, so it does not matter how often the page is loaded, and it needs no
  // signature because a web page is fetched here.
  page.path = "/web_content/modal";
  page.requireSignature = false;
  page.repeat = true;
  page.headers = {{"Content-Type", "text/html"}};
  page.body = "<html><body><p>Welcome</p></body></html>";
  server_.scriptReply(page);
  ZuraDuzav::setInitialDashboardModalContentURL(std::string("web_content/modal"));
  openWithPlainPage();
  EXPECT_EQ(ZuraDuzav::initialDashboardModalContentURL(), std::optional<std::string>("web_content/modal"));
  ZuraDuzav::destroyDashboard();

  ZuraDuzav::presentRootControllerWithModal(ZDTabbedDashboardController::dashboard());
  advance(ZDRootController::kTransitionSeconds);
  ASSERT_NE(hub(), nullptr);
  // The address is cleared as soon as the hub has appeared, half a second before its content
  // shows, so opening another dashboard in between would not show it twice.
  EXPECT_EQ(ZuraDuzav::initialDashboardModalContentURL(), std::nullopt);
  ZDWebNavController* content = hub()->modalDashboardContentController();
  ASSERT_NE(content, nullptr);
  // The wait starts when the hub has appeared, not when it was presented: the content shows at 0.5
  // s after the move-in, with nothing yet at 0.49 s.
  advance(0.49);
  EXPECT_EQ(root()->modalViewController(), nullptr);
  advance(0.01);
  EXPECT_EQ(root()->modalViewController(), content);
  // Closed, it stays closed.
  root()->dismissModalViewControllerAnimated(false);
  // Four times the delay, so a timer that fired again would have brought the content back by now.
  advance(2.0);
  EXPECT_EQ(root()->modalViewController(), nullptr);
}

}  // namespace
