// The profile page: the friends and games lines, the own profile without the action panel, follow
// and unfollow with the pending friends count, the profile on top pushing nothing, counts of 0
// opening nothing, and the message button's conversation page, on the dashboard over the stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/ui/views/NavigationItem.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/chat/ZDConversationController.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/resources/ZDPaginatedSeriesHeader.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

using session_test::player;

// A profile reply: the "friends" and "games" sections with their totals, and one the page ignores.
ns::Value profileReply(unsigned friends, unsigned games) {
  // The page takes its totals from the header of the series inside each section, so no friends or
  // games are put in. Sections are told apart by identifier: "stats" with 99 stands between the
  // two, and a page going by position would show 99 as a count. profileReply(2, 1) gives friends
  // 2, stats 99, games 1.
  auto list = ZDPaginatedSeries::paginatedSeries();
  for (const auto& [identifier, total] :
       std::vector<std::pair<std::string, unsigned>>{{"friends", friends}, {"stats", 99}, {"games", games}}) {
    auto page = ZDPaginatedSeries::paginatedSeries();
    auto header = ns::make<ZDPaginatedSeriesHeader>();
    header->setTotalObjects(total);
    page->setHeader(header);
    auto section = ZDTableSectionDescription::sectionWithTitle(identifier, page);
    section->setIdentifier(identifier);
    list->addObject(section);
  }
  return ns::Value(list);
}

// A page the loader makes by name, for the pages the profile opens.
class OpenedPage final : public ui::ViewController {};

// Puts profile pages on a page stack and checks their lines, their buttons and the requests they
// send, with an account logged in and the client online. Some tests push through pushProfile onto
// the fixture's own stack, which has no window unless the test gives it one, and may hand the page
// its reply directly. Others open the dashboard and go through showProfileForUser, where follow
// and message requests reach the server. Asking for the profile already on top yields nothing, by
// whichever way.
class ProfilePage : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    logIn(scores_test::kUserId);
    goOnline();
  }

  void TearDown() override {
    // Registrations belong to the loader and not to the fixture, so they would carry over into
    // later tests; the names are removed after each test, registered or not.
    for (const char* name : {"ZDFriendsController", "ZDPlayedGameController"})
      ZDControllerLoader::unregisterController(name);
    stack_ = nullptr;
    SessionFixture::TearDown();
  }

  // The user's profile pushed on a framed stack over a plain page.
  ZDProfileController& pushProfile(const ns::Ref<ZDUser>& user) {
    // The stack is made at the first push and then reused, so a test can put its own in stack_
    // beforehand.
    if (!stack_) {
      stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
      stack_->view();
    }
    // No page comes back for the player whose profile is on top, so callers pop or pass another
    // player before pushing again.
    ns::Ref<ui::ViewController> page = ZDProfileController::getProfileControllerForUser(*user, stack_.get());
    auto* profile = dynamic_cast<ZDProfileController*>(page.get());
    EXPECT_NE(profile, nullptr) << "\"Profile\" loads the profile page";
    stack_->pushViewControllerInContextOfUser(page, false, user);
    return *profile;
  }

  // The dashboard open on the game's tab, its page stack.
  ZDFramedNavigationController* openDashboard() {
    ZuraDuzav::launchDashboard();
    advance(0.5);
    return dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
  }

  ns::Ref<ZDFramedNavigationController> stack_;
};

TEST_F(ProfilePage, TheFriendsAndGamesLinesAndTheOwnProfileWithoutTheActionPanel) {
  struct Case {
    bool own;
    unsigned friends;
    unsigned games;
    std::string friendsLine;
    std::string gamesLine;
  };
  // Between them the cases take in 0, 1 and 2, as the wording has a sentence for none, a singular
  // and a plural, and speaks either to "You" or of the player by name.
  const std::vector<Case> cases = {
      {true, 1, 0, "You have 1 friend", "You have not played any games"},
      {true, 0, 2, "You have not added any friends", "You have played 2 games"},
      {false, 2, 1, "Bo has 2 friends", "Bo has played 1 game"},
      {false, 0, 0, "Bo has not added any friends", "Bo has not played any games"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.friendsLine);
    ZDProfileController& page = pushProfile(c.own ? ZuraDuzav::localUser() : player("9", "Bo"));
    page.view();
    page.profileDownloadSucceeded(profileReply(c.friends, c.games), ns::Value());
    EXPECT_EQ(page.friendsSubtextLabel()->text(), c.friendsLine);
    EXPECT_EQ(page.gamesSubtextLabel()->text(), c.gamesLine);
    EXPECT_EQ(page.actionPanelView()->isHidden(), c.own);
    EXPECT_EQ(page.toggleFriendButton()->title(), "Add Friend");
    if (!c.own && c.friends == 2) {
      ui::Compositor compositor(320, 367, 1.0);
      compositor.compose(page.friendsSubtextLabel()->superview());
      const std::optional<ns::Data> png = compositor.pngScreenshot();
      ASSERT_TRUE(png);
      std::ofstream(std::filesystem::path(TEST_BINARY_DIR) / "profile_other_player.png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
      // The friends line is drawn in white over the dark page: some pixel of its row is bright.
      int brightest = 0;
      const ui::Rect line = page.friendsSubtextLabel()->frame();
      // The line's frame is relative to its superview, so the superview's own y is added to find
      // the row in the picture; half the height lands in the middle of the text.
      const int row = static_cast<int>(page.friendsSubtextLabel()->superview()->frame().origin.y +
                                       line.origin.y + line.size.height / 2);
      // Ten pixels are left out at either side of the 320, and the brightest is kept because much
      // of the row is background between letters. One channel is enough, white being high in all
      // of them.
      for (int x = 10; x < 310; ++x) brightest = std::max(brightest, ui_test::pixelAt(compositor, x, row)[0]);
      EXPECT_GT(brightest, 200);
    }
    // The last two cases are both for player 9; without this pop the second would ask for the
    // profile on top and get none.
    stack_->popToRootViewControllerAnimated(false);
  }
}

TEST_F(ProfilePage, AskingForTheProfileOnTopGivesNothingAndCountsOf0OpenNothing) {
  ZDProfileController& page = pushProfile(player("9", "Bo"));
  // A different object with another name but the same id 9 still counts as the profile on top.
  EXPECT_FALSE(ZDProfileController::getProfileControllerForUser(*player("9", "Bo again"), stack_.get()));
  ns::Ref<ui::ViewController> other =
      ZDProfileController::getProfileControllerForUser(*player("10", "Cy"), stack_.get());
  ASSERT_TRUE(other);
  EXPECT_EQ(other->title(), "Cy");

  for (const char* name : {"ZDFriendsController", "ZDPlayedGameController"}) {
    ZDControllerLoader::registerController(
        name, [] { return ns::Ref<ui::ViewController>(ns::make<OpenedPage>()); });
  }
  page.view();
  page.profileDownloadSucceeded(profileReply(0, 0), ns::Value());
  page.onFriendsClicked();
  page.onGamesClicked();
  EXPECT_EQ(stack_->topViewController(), &page) << "counts of 0 open nothing";
  // A second reply on the same page replaces the counts, so the same clicks now have 1 and 3 to
  // open.
  page.profileDownloadSucceeded(profileReply(1, 3), ns::Value());
  page.onFriendsClicked();
  EXPECT_NE(dynamic_cast<OpenedPage*>(stack_->topViewController()), nullptr);
  stack_->popViewControllerAnimated(false);
  page.onGamesClicked();
  ASSERT_NE(dynamic_cast<OpenedPage*>(stack_->topViewController()), nullptr);
  // OpenedPage sets no title itself, so this one was given to it by the profile page that opened
  // it.
  EXPECT_EQ(stack_->topViewController()->navigationItem().title(), "Games Played");
}

TEST_F(ProfilePage, FollowAndUnfollowSendRestyleTheButtonAndMoveThePendingCountByOneNeverBelow0) {
  ZDFramedNavigationController* tab = openDashboard();
  ASSERT_NE(tab, nullptr);
  ns::Ref<ZDUser> bo = player("9", "Bo");
  // The player already follows the local user and so counts as a pending friend until followed
  // back, which is why the toggles below move the pending count.
  bo->setFollowsLocalUserAsString("true");
  ASSERT_TRUE(bo->followsLocalUser());
  ZDProfileController::showProfileForUser(bo);
  advance(1.0);
  auto* page = dynamic_cast<ZDProfileController*>(tab->topViewController());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->contextUser(), bo);
  ZDProfileController::showProfileForUser(player("9", "Bo"));
  advance(1.0);
  EXPECT_EQ(tab->topViewController(), page) << "the profile on top pushes nothing";

  ZuraDuzav::setPendingFriendsCount(1);
  struct Step {
    const char* method;
    const char* title;
    int pending;
  };
  for (const Step& step : {Step{"POST", "Remove Friend", 0}, Step{"DELETE", "Add Friend", 1},
                           Step{"POST", "Remove Friend", 0}}) {
    SCOPED_TRACE(step.method);
    const size_t before = requestsTo(step.method, "/users/9/following.xml").size();
    page->onToggleFollowing();
    ASSERT_TRUE(waitFor([&] { return page->toggleFriendButton()->title() == step.title; }));
    EXPECT_EQ(requestsTo(step.method, "/users/9/following.xml").size(), before + 1);
    EXPECT_EQ(ZuraDuzav::pendingFriendsCount(), step.pending);
  }
  page->onToggleFollowing();
  ASSERT_TRUE(waitFor([&] { return page->toggleFriendButton()->title() == "Add Friend"; }));
  // The unfollow above puts the count back to 1; it is set to 0 so that the next follow has
  // nothing left to take away.
  ZuraDuzav::setPendingFriendsCount(0);
  page->onToggleFollowing();
  ASSERT_TRUE(waitFor([&] { return page->toggleFriendButton()->title() == "Remove Friend"; }));
  EXPECT_EQ(ZuraDuzav::pendingFriendsCount(), 0) << "never below 0";
}

TEST_F(ProfilePage, AppearingTitlesThePageAndDownloadsTheProfileOnce) {
  script("GET", "/profiles/9/", 200,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resource_sections>"
         "<resource_section><identifier>friends</identifier><resources><pagination_header>"
         "<total_entries>2</total_entries></pagination_header></resources></resource_section>"
         "<resource_section><identifier>games</identifier><resources><pagination_header>"
         "<total_entries>1</total_entries></pagination_header></resources></resource_section>"
         "</resource_sections>");
  stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
  // In a window the page really appears, and appearing is what sets the title and starts the
  // download; pushProfile finds stack_ filled and uses this stack.
  window_->setRootViewController(stack_);
  advance(1.0);
  ZDProfileController& page = pushProfile(player("9", "Bo"));
  advance(1.0);
  EXPECT_EQ(page.title(), "Bo's Profile");
  ASSERT_TRUE(waitFor([&] { return page.friendsInfo() != nullptr; }));
  EXPECT_EQ(page.friendsSubtextLabel()->text(), "Bo has 2 friends");
  EXPECT_EQ(page.gamesSubtextLabel()->text(), "Bo has played 1 game");
  EXPECT_FALSE(page.actionPanelView()->isHidden());
  ASSERT_EQ(requestsTo("GET", "/profiles/9/").size(), 1u);
  EXPECT_EQ(requestsTo("GET", "/profiles/9/")[0].parameters.front(),
            (std::pair<std::string, std::string>{"compared_to_user_id", "me"}));

  // A page pushed and popped makes the profile appear a second time; the wait in real time then
  // lets a repeated request show up.
  auto other = ns::make<ui::ViewController>();
  stack_->pushViewController(other, false);
  stack_->popViewControllerAnimated(false);
  advance(1.0);
  pumpFor(0.2);
  EXPECT_EQ(requestsTo("GET", "/profiles/9/").size(), 1u) << "downloaded once per page";
  // The window holds the stack too, so it lets go here, before TearDown drops stack_.
  window_->setRootViewController(nullptr);
}

TEST_F(ProfilePage, TheMessageButtonOpensTheConversationWithThePlayer) {
  ZDFramedNavigationController* tab = openDashboard();
  ASSERT_NE(tab, nullptr);
  ZDProfileController::showProfileForUser(player("9", "Bo"));
  advance(1.0);
  auto* page = dynamic_cast<ZDProfileController*>(tab->topViewController());
  ASSERT_NE(page, nullptr);
  page->onInstantMessage();
  // The conversation page may reach the top some time after the click, so the test waits for its
  // type before looking into it.
  ASSERT_TRUE(
      waitFor([&] { return dynamic_cast<ZDConversationController*>(tab->topViewController()) != nullptr; }));
  auto* conversation = dynamic_cast<ZDConversationController*>(tab->topViewController());
  EXPECT_TRUE(conversation->conversationId().has_value());
  ASSERT_NE(conversation->user(), nullptr);
  EXPECT_EQ(conversation->user()->resourceId(), "9");
  ASSERT_EQ(requestsTo("POST", "/discussions.xml").size(), 1u);
}

}  // namespace
