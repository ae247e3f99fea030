// Dashboard presentation: launching without approval or account, offline and with pages, the
// queued modal, the appearance calls and the time counted, the large screen's status bar, the
// transforms and rotations, autorotation, and the disabled platform.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/requests/ZDProvider.h"
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/achievements/ZDAchievementListController.h"
#include "social/pages/firstrun/ZDUserRivezApprovalController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

class Dashboard : public SessionFixture {
 protected:
  // The animation record is shared by the whole process. Clearing it here keeps blocks from
  // earlier tests out of the counts and durations compared below.
  void SetUp() override {
    SessionFixture::SetUp();
    ui::Animations::shared().clear();
  }

  // Alerts and the screen size are shared state as well, so both are put back before the base
  // class tears down; otherwise a large screen set by one test would carry over into the next.
  void TearDown() override {
    dismissAlerts();
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
    SessionFixture::TearDown();
  }

  // Call this before launching: the size decides whether the status bar stays and how the
  // dashboard is laid out.
  static void useLargeScreen() { ui::Screen::mainScreen().configure(ui::Size{768, 1024}, 1.0, 20.0); }
};

TEST_F(Dashboard, WithoutApprovalOrLocalBoardsTheApprovalPageShows) {
  ZuraDuzav::launchDashboard();
  ASSERT_NE(root(), nullptr);
  auto* intro = dynamic_cast<ZDIntroNavigationBase*>(root()->contentController());
  ASSERT_NE(intro, nullptr);
  EXPECT_NE(dynamic_cast<ZDUserRivezApprovalController*>(intro->navController()->topViewController()), nullptr);
}

TEST_F(Dashboard, WithoutAnAccountAndUnreachableTheNoAccountAlertShows) {
  approve();
  // Approval alone is not enough: with no account stored and no way to make one, the launch ends
  // in the alert and no root is created.
  setReachable(false);
  ZuraDuzav::launchDashboard();
  EXPECT_EQ(root(), nullptr);
  const auto alerts = ui::AlertView::visibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->title(), "No ZuraDuzav Account");
  EXPECT_EQ(alerts[0]->message(), "You must go online once and connect to the ZuraDuzav server.");
  EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
}

// Without the device's boards the hub has nothing to show until the service is reached, and with no
// server configured it never is: the player is told so, whatever was decided, and asked nothing.
TEST_F(Dashboard, WithNoServerConfiguredAndNoLocalBoardsTheNoServerAlertShows) {
  // The undecided case has to come first, because approve() stores an answer that would still be
  // there on the next pass.
  for (const bool approved : {false, true}) {
    SCOPED_TRACE(approved ? "approved" : "undecided");
    if (approved) approve();
    ZDSettings::Instance()->setSetting("https://api.zuraduzav.example/", "server-url");
    ZuraDuzav::launchDashboard();
    EXPECT_EQ(root(), nullptr);
    const auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "No ZuraDuzav Server");
    EXPECT_EQ(alerts[0]->message(), ZuraDuzav::kNoServerConfiguredText);
    // The alert must go before the next pass, which again expects exactly one to be visible.
    alerts[0]->dismissWithClickedButtonIndex(0, false);
  }
  EXPECT_TRUE(server_.requests().empty());
}

// Offline the game's tab shows, and of a launcher's pages only those that read the device's data go
// on it: the game's leaderboards, a board's high scores and its achievements.
TEST_F(Dashboard, OfflineTheProfileTabShowsWithOnlyThePagesThatReadTheDevice) {
  withAccount();
  defineBoard("11");
  // Both flags are set so that these launchers have a page to open; for a game without
  // achievements the achievements launcher leaves the tab's own page alone.
  auto game = ns::make<ZDGameProfilePageInfo>();
  game->setHasLeaderboards("1");
  game->setHasAchievements("1");
  ZuraDuzav::setLocalGameProfileInfo(game);
  // Drops whatever the setup sent, so the final check covers the launches alone.
  server_.clearRequests();
  struct Case {
    const char* name;
    std::function<void()> launch;
    const std::type_info* top;  // the page on top, null: the tab's own page alone
  };
  // Static member functions and lambdas both fit std::function; the high scores case needs a
  // lambda to pass its board id.
  const Case cases[] = {
      {"leaderboards", &ZuraDuzav::launchDashboardWithListLeaderboardsPage, &typeid(ZDLeaderboardController)},
      {"high scores", [] { ZuraDuzav::launchDashboardWithHighscorePage("11"); }, &typeid(ZDHighScoreController)},
      {"achievements", &ZuraDuzav::launchDashboardWithAchievementsPage, &typeid(ZDAchievementListController)},
      {"challenges", &ZuraDuzav::launchDashboardWithChallengesPage, nullptr},
      {"friends", &ZuraDuzav::launchDashboardWithFindFriendsPage, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.launch();
    ASSERT_NE(hub(), nullptr);
    EXPECT_EQ(selectedTabName(), "GameProfile");
    ASSERT_NE(selectedTab(), nullptr);
    ui::ViewController* top = selectedTab()->topViewController();
    // For pages that need the service the tab still opens, but its stack holds one entry, the
    // tab's own page.
    if (c.top == nullptr) {
      EXPECT_EQ(selectedTab()->viewControllers().size(), 1u);
    } else {
      // This has to stop the test on null, because typeid on a dereferenced null pointer throws.
      // Comparing type_info also demands the exact class, where a dynamic_cast would accept a
      // derived one.
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(typeid(*top), *c.top);
    }
    ZuraDuzav::destroyDashboard();
  }
  EXPECT_TRUE(server_.requests().empty()) << "offline, nothing is asked of the server";
}

TEST_F(Dashboard, OnlineTheLaunchersPushTheirPagesAndAnUnknownBoardLeavesTheListOnTop) {
  withAccount();
  goOnline();
  defineBoard("11");
  // No board has this id. The launcher pushes the list of boards first and, finding no match, goes
  // no further.
  ZuraDuzav::launchDashboardWithHighscorePage("999");
  ASSERT_NE(selectedTab(), nullptr);
  EXPECT_NE(dynamic_cast<ZDLeaderboardController*>(selectedTab()->topViewController()), nullptr);
  // The front of the stack is the tab's own page, which lies under the pushed ones.
  auto* profile = dynamic_cast<ZDGameProfileController*>(selectedTab()->viewControllers().front().get());
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(profile->gameProfileInfo(), nullptr) << "the launcher gave the profile the local game";
  EXPECT_EQ(profile->gameProfileInfo()->resourceId(), ZuraDuzav::localGameProfileInfo()->resourceId());

  ZuraDuzav::launchDashboardWithHighscorePage("11");
  auto* scores = dynamic_cast<ZDHighScoreController*>(selectedTab()->topViewController());
  ASSERT_NE(scores, nullptr) << "the open hub pops to the root and pushes again";
  // The three are the game's profile, the list of boards and the board's scores. If the open hub
  // had not been popped to its root first, the list from the earlier launch would make it four.
  EXPECT_EQ(selectedTab()->viewControllers().size(), 3u);
  ASSERT_NE(scores->leaderboard(), nullptr);
  EXPECT_EQ(scores->title(), "Board 11") << "titled with the board's name";

  ZuraDuzav::launchDashboardWithAchievementsPage();
  EXPECT_EQ(selectedTab()->viewControllers().size(), 1u) << "the game has no achievements";
}

TEST_F(Dashboard, AModalArrivingWhileTheDashboardIsDismissingShowsAfterItIsDestroyed) {
  withAccount();
  ZuraDuzav::launchDashboard();
  advance(0.5);
  // The dismissal starts here but needs time to finish, so both modals below arrive while the hub
  // is still up.
  ZuraDuzav::dismissRootController();
  auto first = ns::make<ui::ViewController>();
  auto second = ns::make<ui::ViewController>();
  ZuraDuzav::presentRootControllerWithModal(first);
  ZuraDuzav::presentRootControllerWithModal(second);
  // A count of 1 is the local reference alone. Just one modal can wait at a time, and the later
  // one takes the place of the earlier.
  EXPECT_EQ(first->retainCount(), 1u) << "the second queued modal released the first";
  EXPECT_NE(hub(), nullptr) << "still dismissing";
  // Lets the dismissal end; the waiting modal is then shown in a new root without another call.
  advance(0.5);
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(root()->contentController(), second.get());
}

TEST_F(Dashboard, AppearanceCallsComeInOrderAndTheTimeOpenCountsInWholeSeconds) {
  withAccount();
  ZuraDuzav::launchDashboard();
  EXPECT_TRUE(ui::StatusBar::shared().isHidden());
  advance(0.5);
  EXPECT_TRUE(ZuraDuzav::sharedInstance()->dashboardVisible());
  // The dashboard has now been open for 0.5 + 2.4 = 2.9 seconds. The count drops the fraction and
  // gives 2; rounding would give 3, and so would adding the closing half second, 3.4 in all.
  advance(2.4);
  ZuraDuzav::dismissDashboard();
  // The status bar comes back as soon as the dismissal begins, before the closing time has passed.
  EXPECT_FALSE(ui::StatusBar::shared().isHidden()) << "restored as it was";
  advance(0.5);
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"dashboardWillAppear", "dashboardDidAppear",
                                                        "dashboardWillDisappear", "dashboardDidDisappear"}));
  EXPECT_EQ(ZuraDuzav::totalDashboardDuration(), 2) << "2.9 s open";
  EXPECT_EQ(ZuraDuzav::numberOfDashboardLaunches(), 1);
  EXPECT_EQ(root(), nullptr);
}

TEST_F(Dashboard, OnALargeScreenTheStatusBarStaysAndTheDashboardRotates) {
  useLargeScreen();
  withAccount();
  ZuraDuzav::launchDashboard();
  EXPECT_FALSE(ui::StatusBar::shared().isHidden());
  EXPECT_EQ(ZuraDuzav::getDashboardBounds(), ui::Rect::make(3, 3, 640, 480));
  advance(0.5);
  int orientationNotices = 0;
  ns::NotificationCenter::defaultCenter().addObserver(this, ZDNSNotificationDashboardOrientationChanged, nullptr,
                                                      [&](const ns::Notification&) { ++orientationNotices; });
  // The calls make a quarter turn, a half turn from 3 to the opposite 4, another quarter turn to
  // 2, and then no change. Quarter turns take 0.4 seconds and the half turn 0.8.
  ZuraDuzav::setDashboardOrientation(3);
  ZuraDuzav::setDashboardOrientation(4);
  ZuraDuzav::setDashboardOrientation(2);
  ZuraDuzav::setDashboardOrientation(2);
  std::vector<double> durations;
  // Launching records animations too, so the blocks are filtered by name before their durations
  // are compared.
  for (const auto& block : ui::Animations::shared().blocks()) {
    if (block.name == "ZDInterfaceOrientationRotate") durations.push_back(block.duration);
  }
  EXPECT_EQ(durations, (std::vector<double>{0.4, 0.8, 0.4}));
  // Four calls give three notices: asking for the orientation already shown neither animates nor
  // posts.
  EXPECT_EQ(orientationNotices, 3);
  EXPECT_EQ(ui::StatusBar::shared().orientation(), 2);
  EXPECT_EQ(root()->view().transform(), (ui::AffineTransform{-1, 0, 0, -1, 0, 0}));
}

TEST_F(Dashboard, TransformsFollowTheFourOrientations) {
  // Orientations 1 and 2 keep the 320 by 480 size, while 3 and 4 are quarter turns and swap it to
  // 480 by 320.
  struct Case {
    int orientation;
    ui::AffineTransform transform;
    ui::Size size;
  };
  const Case cases[] = {
      {1, ui::AffineTransform{}, ui::Size{320, 480}},
      {2, ui::AffineTransform{-1, 0, 0, -1, 0, 0}, ui::Size{320, 480}},
      {3, ui::AffineTransform{0, 1, -1, 0, 0, 0}, ui::Size{480, 320}},
      {4, ui::AffineTransform{0, -1, 1, 0, 0, 0}, ui::Size{480, 320}},
  };
  for (const Case& test : cases) {
    // The starting size and centre differ from all the expected ones, so a call that left either
    // untouched would fail.
    auto view = ns::make<ui::View>(ui::Rect::make(10, 10, 5, 5));
    ZuraDuzav::transformView(*view, test.orientation);
    EXPECT_EQ(view->transform(), test.transform) << test.orientation;
    EXPECT_EQ(view->bounds().size, test.size) << test.orientation;
    // The centre is half of the unrotated 320 by 480 screen in all four cases, because rotating
    // about it swaps the bounds but does not move it.
    EXPECT_EQ(view->center(), (ui::Point{160, 240})) << test.orientation;
  }
}

TEST_F(Dashboard, AutorotationAnswersFromTheFirstCountEntriesAndNotWhileShowingOnASmallScreen) {
  // The last argument limits how much of the list is read. With 0 even the listed 1 is refused;
  // with 1 the first entry counts, so 1 is accepted and 3 is not.
  EXPECT_FALSE(ZuraDuzav::shouldAutorotateToInterfaceOrientation(1, {1, 3}, 0));
  EXPECT_TRUE(ZuraDuzav::shouldAutorotateToInterfaceOrientation(1, {1, 3}, 1));
  EXPECT_FALSE(ZuraDuzav::shouldAutorotateToInterfaceOrientation(3, {1, 3}, 1));
  withAccount();
  ZuraDuzav::launchDashboard();
  // Orientation 1 is listed and within the count, so the refusal comes from the dashboard being on
  // screen.
  EXPECT_FALSE(ZuraDuzav::shouldAutorotateToInterfaceOrientation(1, {1, 3}, 2));
}

TEST_F(Dashboard, ADisabledPlatformShowsNothing) {
  withAccount();
  ZuraDuzav::setDisabled(true);
  ZuraDuzav::launchDashboard();
  ZuraDuzav::presentModalOverlay(ns::make<ui::ViewController>());
  // Passes whether no root was made or a root exists without content; in both cases the player
  // sees nothing.
  EXPECT_EQ(root() != nullptr ? root()->contentController() : nullptr, nullptr);
  // The switch belongs to the platform as a whole and not to this fixture, so it is turned back on
  // before the test ends.
  ZuraDuzav::setDisabled(false);
}

TEST_F(Dashboard, AnOpaqueOverlayOnASmallScreenDimsTheDashboardAndFadesWhenDismissed) {
  withAccount();
  ZuraDuzav::presentModalOverlay(ns::make<ui::ViewController>());
  ASSERT_NE(root(), nullptr);
  ui::View* dimming = nullptr;
  for (const auto& view : root()->view().subviews()) {
    // The dimming view has no accessor here, so it is found by its tag among the root view's
    // children.
    if (view->tag() == 489) dimming = view.get();
  }
  ASSERT_NE(dimming, nullptr);
  EXPECT_DOUBLE_EQ(dimming->alpha(), 0.85);
  advance(0.5);
  ZuraDuzav::dismissRootController();
  // The alpha reads 0 straight after the call, with no time advanced: the view takes its final
  // value at once and the recorded block carries the half second fade.
  EXPECT_DOUBLE_EQ(dimming->alpha(), 0.0);
  // The dimming's fades and the root overlay's, in and out, half a second each.
  ASSERT_EQ(ui::Animations::shared().blocks().size(), 4u);
  for (const auto& block : ui::Animations::shared().blocks()) EXPECT_DOUBLE_EQ(block.duration, 0.5);
}

}  // namespace
