// The player's own page over the stand-in, as the dashboard's "My Rivez" tab: its banner, its
// badges and the tab's sum, the five pages it pushes by name, the own page reported as viewed, and
// a capture of it.
#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/banners/ZDBannerCell.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/pages/mypage/ZDMyRivezController.h"
#include "social/services/mypage/ZDProfileService.h"
#include "tests/social/session/ZDForumPagesFixture.h"

namespace forum_test {
namespace {

// Opens the dashboard's own-page tab and checks what it shows from stored counts, notifications
// and the record database, and what its buttons push. Tests begin with showTab, which also fills
// tab_; pops and checks of the stack go through that pointer, so it must run first. The page stays
// at the root of its stack, and a push followed by a pop, or a change of tab, makes it appear
// again. The profile service is started after the base fixture and shut down after it too, so it
// is still there while the base is torn down.
class MyRivezPage : public ForumPages {
 protected:
  void SetUp() override {
    ForumPages::SetUp();
    ZDProfileService::initializeService();
  }

  void TearDown() override {
    ForumPages::TearDown();
    ZDProfileService::shutdownService();
  }

  // The "MyRivez" tab shown, its page at the root of its stack.
  ZDMyRivezController* showTab() {
    // EXPECT is used because a method returning a value cannot hold ASSERT; a tab or page that is
    // not found comes back as null and the caller asserts on it.
    EXPECT_TRUE(hub()->showTabViewControllerNamed("MyRivez", false));
    advance(0.5);
    tab_ = dynamic_cast<ZDFramedNavigationController*>(selectedTab());
    if (tab_ == nullptr || tab_->viewControllers().empty()) return nullptr;
    return dynamic_cast<ZDMyRivezController*>(tab_->viewControllers().front().get());
  }

  size_t viewedOwnReports() const { return requestsTo("GET", "/profiles/viewed_own").size(); }
};

TEST_F(MyRivezPage, TheTabShowsTheLocalPlayersBannerTheStoredCountsAndReportsTheOwnPageViewed) {
  ZuraDuzav::setPendingFriendsCount(2);
  ZuraDuzav::setUnreadIMCount(1, 1, 1);
  ZDMyRivezController* page = showTab();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->friendsBadge()->value(), 2);
  EXPECT_EQ(page->inboxBadge()->value(), 3);
  ASSERT_TRUE(waitFor([&] { return viewedOwnReports() == 1; }));
  EXPECT_TRUE(page->isBannerAvailableNow());
  EXPECT_EQ(page->bannerCellControllerName(), "PlayerBanner");
  EXPECT_EQ(page->getBannerResource().get(), ZuraDuzav::localUser().get());
  ZDBannerCell* banner = tab_->bannerCellForViewController(page);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->resource(), ZuraDuzav::localUser().get());

  page->onBannerClicked();
  auto* profile = dynamic_cast<ZDProfileController*>(tab_->topViewController());
  ASSERT_NE(profile, nullptr) << "the banner opens the own profile";
  EXPECT_EQ(profile->contextUser().get(), ZuraDuzav::localUser().get());
}

// Records the device keeps for a login that has not answered their user yet, or for another account,
// wait: the own page says how many and for what, under its buttons, each time it shows. The signed-in
// account's own pending score goes at its next login and waits for nothing; with nothing waiting the
// page says nothing.
TEST_F(MyRivezPage, ThePageSaysWhichRecordsWaitAndForWhat) {
  ZDMyRivezController* page = showTab();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->waitingLabel(), nullptr);
  EXPECT_TRUE(page->waitingLabel()->isHidden());
  // User 1002 has a score and an achievement under a server stored with "unknown " in front, 1003
  // has a score on the current server, and 42 is the signed-in account. The label should give 1003
  // and 1002 a line each, drop the "unknown ", and leave 42 out.
  sql("INSERT INTO high_scores (server, user_id, leaderboard_id, score) VALUES ('unknown 127.0.0.2', 1002, "
      "1, 3), "
      "('" +
      recordServer() + "', 42, 1, 5), ('" + recordServer() +
      "', 1003, 1, 4); INSERT INTO "
      "unlocked_achievements (server, user_id, achievement_definition_id, percent_complete) VALUES "
      "('unknown 127.0.0.2', 1002, 7, 100)");
  // Pushing the help page and popping it makes the own page appear again, which is when it looks
  // for waiting records.
  page->onHelp();
  advance(0.5);
  tab_->popViewControllerAnimated(false);
  advance(0.5);
  EXPECT_FALSE(page->waitingLabel()->isHidden());
  EXPECT_EQ(page->waitingLabel()->text(),
            "1 score waits for user 1003's login at " + recordServer() +
                "\n1 score and 1 achievement wait for user 1002's login at 127.0.0.2");
  capture("my_page_records_waiting");

  // The score of user 42 stays in the table, so the label hiding again also shows that this row is
  // not counted.
  sql("DELETE FROM high_scores WHERE user_id != 42; DELETE FROM unlocked_achievements");
  page->onHelp();
  advance(0.5);
  tab_->popViewControllerAnimated(false);
  advance(0.5);
  EXPECT_TRUE(page->waitingLabel()->isHidden());
}

TEST_F(MyRivezPage, TheBadgesFollowTheirNotificationsAndTheTabShowsTheirSum) {
  ZDMyRivezController* page = showTab();
  ASSERT_NE(page, nullptr);
  ZDTabBarItem* tab = hub()->tabBar().selectedTab();
  ASSERT_NE(tab, nullptr);
  struct Step {
    const char* notification;
    const char* key;
    int value;
    int friends, inbox;
  };
  // Each row changes one count and lists both badges after it, so the other badge must hold its
  // value: the second row leaves friends at 4, and the tab then shows 4 + 7 = 11.
  const Step steps[] = {
      {ZDNSNotificationPendingFriendCountChanged, ZDNSNotificationInfoPendingFriendCount, 4, 4, 0},
      {ZDNSNotificationUnreadInboxCountChanged, ZDNSNotificationInfoUnreadInboxCount, 7, 4, 7},
      {ZDNSNotificationPendingFriendCountChanged, ZDNSNotificationInfoPendingFriendCount, 0, 0, 7},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.notification);
    ns::NotificationCenter::defaultCenter().postNotification(
        step.notification, nullptr, ns::Dictionary{{step.key, ns::Value(step.value)}});
    EXPECT_EQ(page->friendsBadge()->value(), step.friends);
    EXPECT_EQ(page->inboxBadge()->value(), step.inbox);
    EXPECT_EQ(tab->badgeView().value(), step.friends + step.inbox);
  }
  // The stored counts post the same notifications.
  ZuraDuzav::setUnreadIMCount(2, 1, 0);
  // 2 + 1 + 0 gives 3, and friends is still 0 from the last step, so the tab's sum is 3 as well.
  EXPECT_EQ(page->inboxBadge()->value(), 3);
  EXPECT_EQ(tab->badgeView().value(), 3);
}

TEST_F(MyRivezPage, EachButtonPushesItsPageByName) {
  ZDMyRivezController* page = showTab();
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* name;
    void (ZDMyRivezController::*action)();
  };
  for (const Case& c :
       {Case{"Friends", &ZDMyRivezController::onMyFriends},
        Case{"PlayedGame", &ZDMyRivezController::onMyGames},
        Case{"InboxTopLevel", &ZDMyRivezController::onMessageCenter},
        Case{"UserSetting", &ZDMyRivezController::onSettings}, Case{"Help", &ZDMyRivezController::onHelp}}) {
    SCOPED_TRACE(c.name);
    (page->*c.action)();
    // The root and the pushed page make 2; this holds for each case because the loop body ends by
    // popping to the root.
    ASSERT_EQ(tab_->viewControllers().size(), 2u);
    ui::ViewController* pushed = tab_->topViewController();
    ns::Ref<ui::ViewController> byName = ZDControllerLoader::load(c.name);
    ASSERT_TRUE(byName);
    // typeid on a reference to a polymorphic object gives its dynamic type, so the concrete page
    // classes are compared and not ui::ViewController with itself.
    const ui::ViewController& loaded = *byName;
    EXPECT_EQ(typeid(*pushed), typeid(loaded));
    if (std::string(c.name) == "PlayedGame") {
      EXPECT_EQ(pushed->navigationItem().title(), "Rivez Games");
    }
    tab_->popToRootViewControllerAnimated(false);
  }
}

TEST_F(MyRivezPage, TheOwnPageIsReportedViewedOncePerPageNotPerAppearance) {
  ASSERT_NE(showTab(), nullptr);
  ASSERT_TRUE(waitFor([&] { return viewedOwnReports() == 1; }));
  // Two trips to another tab and back show the page three times in all, counting the first, yet
  // the count must stay at 1.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(hub()->showTabViewControllerNamed("GameProfile", false));
    ASSERT_NE(showTab(), nullptr);
  }
  pumpFor(0.5);
  EXPECT_EQ(viewedOwnReports(), 1u);
}

TEST_F(MyRivezPage, CaptureOfTheTab) {
  ZuraDuzav::setPendingFriendsCount(2);
  ZuraDuzav::setUnreadIMCount(1, 0, 0);
  ASSERT_NE(showTab(), nullptr);
  capture("my_rivez");
}

}  // namespace
}  // namespace forum_test
