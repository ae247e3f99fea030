// The friend pages against the stand-in: the local player's friends page (its tabs, badge, buttons,
// removals and empty list), another player's friends page, find user, who's playing with its
// full-screen prompt, and the user rows; with pictures of the friends page on request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tables/ZDEmptyDataSetController.h"
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"
#include "social/pages/common/ZDSelectableUserCell.h"
#include "social/pages/common/ZDUserCell.h"
#include "social/pages/friends/ZDFindUserController.h"
#include "social/pages/friends/ZDFindUserHeaderController.h"
#include "social/pages/friends/ZDFriendsController.h"
#include "social/pages/friends/ZDFriendsHeaderController.h"
#include "social/pages/friends/ZDImportFriendsController.h"
#include "social/pages/friends/ZDWhosPlayingCell.h"
#include "social/pages/friends/ZDWhosPlayingController.h"
#include "social/services/friends/ZDGamePlayer.h"
#include "tests/social/session/ZDFriendPagesFixture.h"

namespace {

using friends_test::FriendPagesFixture;

// An empty bottom page, so that the page under test is pushed onto the stack rather than being its
// root.
class RootPage final : public ui::ViewController {};

// Builds one user element. The id and name go in unescaped, so they must hold no markup
// characters. followsMe sets following_local_user, which decides whether a removed friend turns
// into a pending request.
std::string user(const std::string& id, const std::string& name, bool followsMe = false) {
  return "<user><id>" + id + "</id><name>" + name + "</name><gamer_score>120</gamer_score>" +
         "<last_played_game_name>Free Kick</last_played_game_name><following_local_user>" +
         (followsMe ? "true" : "false") + "</following_local_user></user>";
}

// Wraps the rows as a full answer. The pagination header is written only when a total is given, so
// users("") has no header at all while users("", 0) states a total of zero. The total is
// independent of the rows: one row with a total of 3 is allowed.
std::string users(const std::string& inner, std::optional<int> total = std::nullopt) {
  std::string header;
  if (total) {
    header =
        "<pagination_header><current_page>1</current_page><per_page>25</per_page><total_pages>1</total_pages>"
        "<total_entries>" +
        std::to_string(*total) + "</total_entries></pagination_header>";
  }
  return "<?xml version=\"1.0\"?><resources>" + inner + header + "</resources>";
}

class FriendPages : public FriendPagesFixture {
 protected:
  // Pumps the loop, moving the manual clock along, until the condition holds.
  bool settle(const std::function<bool()>& condition) {
    // The clock moves 0.05 on each poll, so work that waits on the manual clock gets its turn
    // while the condition is still false.
    return waitFor([&] {
      advance(0.05);
      return condition();
    });
  }

  // The page pushed without animation on a framed stack, in the context of the user (the local
  // player when null), once its first list has arrived.
  template <typename Page>
  ns::Ref<Page> show(const std::string& name, ns::Ref<ZDUser> context = nullptr, bool waitForList = true,
                     const std::function<void(Page&)>& prepare = nullptr) {
    auto page = load<Page>(name);
    EXPECT_TRUE(page);
    // A page that fails to load comes back null after the failure is recorded, which is why the
    // tests assert the result before using it. EXPECT is used here because a fatal ASSERT cannot
    // stand in a function that returns a value.
    if (!page) return page;
    // Runs before the push, so that ids set here are already in place when the page builds its
    // first request.
    if (prepare) prepare(*page);
    ns::Ref<ZDFramedNavigationController> framed =
        ZDFramedNavigationController::withRoot(ns::make<RootPage>());
    stack_ = framed;
    window_->setRootViewController(stack_);
    framed->pushViewControllerInContextOfUser(page, false, context ? context : ZuraDuzav::localUser());
    if (waitForList) {
      // Either outcome ends the wait: rows arrive as sections, while an empty answer may show only
      // in the empty-data page.
      EXPECT_TRUE(settle([&] { return page->sections().has_value() || page->emptyDataPage() != nullptr; }));
    }
    return page;
  }

  // Gives null both when the page has no header and when the header is of another type.
  static ZDFriendsHeaderController* header(ZDFriendsController& page) {
    return dynamic_cast<ZDFriendsHeaderController*>(page.tableHeaderController());
  }

  // No button and a button without a system item both read as nullopt, so a test that expects
  // nullopt does not tell the two apart.
  static std::optional<ui::BarButtonSystemItem> rightButton(ui::ViewController& page) {
    ui::BarButtonItem* item = page.navigationItem().rightBarButtonItem();
    return item != nullptr ? item->systemItem() : std::nullopt;
  }

  // Deletes the row as the table's swipe would.
  static void deleteRow(ZDFriendsController& page, int row) {
    // Calls the table's commit method directly, with no gesture or confirmation in between. Rows
    // are always taken from section 0.
    page.tableViewCommitEditingStyle(page.tableView(), ui::TableViewCellEditingStyle::Delete,
                                     ui::IndexPath{0, row});
  }
};

// One answer without a pagination header is enough for this tab: the request asks for the full
// alphabetical list and names no page. The single logged request shows that nothing further is
// fetched.
TEST_F(FriendPages, TheLocalPlayersFriendsTabListsTheFollowedUsersInOneRequest) {
  script("GET", "/users.xml", 200, users(user("7", "Ann") + user("8", "Bo")));
  auto page = show<ZDFriendsController>("Friends");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "Rivez Friends");
  EXPECT_EQ(page->getNumCellsInTable(), 2);
  EXPECT_EQ(page->friendCount(), 2);
  const auto asked = requestsEndingWith("/users.xml");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].parameter("user_id"), "42");
  EXPECT_EQ(asked[0].parameter("full_alphabetical_list"), "1");
  EXPECT_FALSE(asked[0].parameter("page"));
  ASSERT_NE(header(*page), nullptr);
  EXPECT_TRUE(header(*page)->isForLocalUser());
  // Add belongs to the friends tab of the local player; the pending tab shows Edit or nothing
  // instead.
  EXPECT_EQ(rightButton(*page), ui::BarButtonSystemItem::Add);
  capture("friends");
}

// Selects the pending tab twice with different totals, since the badge and the right button must
// follow the total both up to 3 and back down to 0.
TEST_F(FriendPages, ThePendingTabIsPagedAndItsTotalBecomesTheBadgeAndTheEditButton) {
  script("GET", "/users.xml", 200, users(user("7", "Ann")));
  auto page = show<ZDFriendsController>("Friends");
  ASSERT_TRUE(page);
  struct Case {
    int total;
    std::optional<ui::BarButtonSystemItem> button;
  };
  // Starts at 1 because show() has already caused the friends tab's own request.
  size_t asked = 1;
  for (const Case& each : {Case{3, ui::BarButtonSystemItem::Edit}, Case{0, std::nullopt}}) {
    SCOPED_TRACE(each.total);
    // For the total of 3 only one row is sent, so a pending count of 3 can come only from
    // total_entries and not from counting rows.
    script("GET", "/users.xml", 200, users(each.total ? user("9", "Cy", true) : "", each.total));
    page->selectTab(ZDFriendsController::kPendingTab);
    // Waiting for the request alone would be too early, because it is logged before its answer has
    // been handled; the page must also have finished loading.
    ASSERT_TRUE(
        settle([&] { return requestsEndingWith("/users.xml").size() > asked && !page->isLoadingNextPage(); }));
    ASSERT_TRUE(settle([&] { return ZuraDuzav::pendingFriendsCount() == each.total; }));
    asked = requestsEndingWith("/users.xml").size();
    const auto request = requestsEndingWith("/users.xml").back();
    EXPECT_EQ(request.parameter("scope"), "followers");
    EXPECT_EQ(request.parameter("im-not-following"), "1");
    EXPECT_EQ(request.parameter("page"), "1");
    EXPECT_EQ(rightButton(*page), each.button);
    ASSERT_NE(header(*page), nullptr);
    ASSERT_NE(header(*page)->tabBar(), nullptr);
  }
}

// The expected list requests are three: the friends tab, the pending tab, and the friends tab
// again once nothing is left on either.
TEST_F(FriendPages, RemovingTheLastPendingRequestWithNoFriendsReturnsToTheFriendsTab) {
  script("GET", "/users.xml", 200, users(""));
  auto page = show<ZDFriendsController>("Friends");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->friendCount(), 0);
  // The total of 1 matches the single row, so the deletion has to bring the pending count from 1
  // to 0.
  script("GET", "/users.xml", 200, users(user("9", "Cy", true), 1));
  page->selectTab(ZDFriendsController::kPendingTab);
  ASSERT_TRUE(settle([&] { return page->getNumCellsInTable() == 1; }));
  ASSERT_EQ(ZuraDuzav::pendingFriendsCount(), 1);
  // Editing is switched on first, so that the check at the end proves the page switched it off on
  // its way back to the friends tab.
  page->tableView().setEditing(true, false);
  // Both answers are scripted before the deletion, because deleting the row sends the DELETE and
  // then leads to a new list request without the test stepping in.
  script("DELETE", "/users/9/following.xml", 200, users(""));
  script("GET", "/users.xml", 200, users(""));
  deleteRow(*page, 0);
  ASSERT_TRUE(settle([&] { return requestsEndingWith("/users.xml").size() == 3; }));
  const auto removal = requestsEndingWith("/users/9/following.xml");
  ASSERT_EQ(removal.size(), 1u);
  EXPECT_EQ(removal[0].method, "DELETE");
  // Dropping a pending request uses the same address as unfollowing a friend; the follower
  // parameter marks that it is the other player's following which ends.
  EXPECT_EQ(removal[0].parameter("follower"), "yes");
  EXPECT_EQ(ZuraDuzav::pendingFriendsCount(), 0);
  EXPECT_EQ(page->currentTab(), ZDFriendsController::kFriendsTab);
  EXPECT_FALSE(page->tableView().isEditing());
  // The full-list parameter shows that the last request was for the friends tab and not another
  // page of pending users.
  EXPECT_EQ(requestsEndingWith("/users.xml").back().parameter("full_alphabetical_list"), "1");
}

// Covers both outcomes of a removal in turn on the same page, so the expected counts of the second
// case build on those of the first.
TEST_F(FriendPages, UnfollowingAFollowerRaisesThePendingCountAndSaysTheFriendWentAFailureReloads) {
  script("GET", "/users.xml", 200, users(user("7", "Ann", true) + user("8", "Bo", false)));
  auto page = show<ZDFriendsController>("Friends");
  ASSERT_TRUE(page);
  // A starting count other than zero shows that the removal adds to it: 2 becomes 3 when Ann, who
  // follows the player, is unfollowed.
  ZuraDuzav::setPendingFriendsCount(2);
  int removedNotices = 0;
  ns::NotificationCenter::defaultCenter().addObserver(this, ZDNSNotificationRemoveFriend, nullptr,
                                                      [&](const ns::Notification&) { ++removedNotices; });
  struct Case {
    int row;
    std::string id;
    int status;
    int pending;
    int notices;
  };
  size_t lists = 1;
  // Ann follows the player: she becomes a pending request. Bo's removal fails: nothing changes.
  for (const Case& each : {Case{0, "7", 200, 3, 1}, Case{1, "8", 500, 3, 1}}) {
    SCOPED_TRACE(each.id);
    script("DELETE", "/users/" + each.id + "/following.xml", each.status, users(""));
    // The reloaded list holds both users again even after Ann's successful removal, so Bo is still
    // at row 1 for the second case.
    script("GET", "/users.xml", 200, users(user("7", "Ann", true) + user("8", "Bo", false)));
    deleteRow(*page, each.row);
    // Exactly one more list request is expected, whether the removal worked or failed, and the
    // rows must be back before the next deletion.
    ASSERT_TRUE(settle(
        [&] { return requestsEndingWith("/users.xml").size() == lists + 1 && page->getNumCellsInTable() == 2; }));
    lists = requestsEndingWith("/users.xml").size();
    EXPECT_EQ(requestsEndingWith("/users/" + each.id + "/following.xml").size(), 1u);
    EXPECT_EQ(ZuraDuzav::pendingFriendsCount(), each.pending);
    EXPECT_EQ(removedNotices, each.notices);
  }
  EXPECT_TRUE(page->refreshOnNextDidAppear()) << "the removal notice marks the page for a refresh";
}

// An empty list of the player's own leads to a page for importing friends instead of a plain
// message.
TEST_F(FriendPages, AnEmptyFriendsTabShowsTheImportPageWhichImportsForTheFriendsPage) {
  script("GET", "/users.xml", 200, users(""));
  auto page = show<ZDFriendsController>("Friends");
  ASSERT_TRUE(page);
  auto* import = dynamic_cast<ZDImportFriendsController*>(page->emptyDataPage());
  ASSERT_NE(import, nullptr);
  // The importer works on behalf of the friends page, not of the import page embedded in it.
  EXPECT_EQ(import->importer().controller().get(), page.get());
  EXPECT_TRUE(page->alwaysRefresh());
  capture("friends_empty");
}

// The user id in the requests must come from the context the page was pushed in, on both tabs, and
// none of the local player's controls may appear.
TEST_F(FriendPages, AnotherPlayersFriendsHaveNoHeaderNoAddButtonAndTheirOwnMessages) {
  auto other = ns::make<ZDUser>();
  other->setResourceId("77");
  other->setName("Dee");
  script("GET", "/users.xml", 200, users(""));
  auto page = show<ZDFriendsController>("Friends", other);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "Friends");
  EXPECT_EQ(page->tableHeaderController(), nullptr);
  EXPECT_EQ(rightButton(*page), std::nullopt);
  EXPECT_EQ(requestsEndingWith("/users.xml")[0].parameter("user_id"), "77");
  auto* empty = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->message(), "This user has not added any ZuraDuzav friends yet.");
  script("GET", "/users.xml", 200, users("", 0));
  page->selectTab(ZDFriendsController::kPendingTab);
  // The friends tab already showed an empty page of this same type, so the wait has to compare the
  // message; checking the type alone would pass at once.
  ASSERT_TRUE(settle([&] {
    auto* shown = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
    return shown != nullptr && shown->message() == "This user has no pending friends.";
  }));
  EXPECT_EQ(requestsEndingWith("/users.xml").back().parameter("user_id"), "77");
}

// The friends list is given one row here, so the empty page that appears can only come from the
// pending tab.
TEST_F(FriendPages, TheLocalPlayersPendingTabHasItsOwnEmptyMessage) {
  script("GET", "/users.xml", 200, users(user("7", "Ann")));
  auto page = show<ZDFriendsController>("Friends");
  ASSERT_TRUE(page);
  script("GET", "/users.xml", 200, users("", 0));
  page->selectTab(ZDFriendsController::kPendingTab);
  ASSERT_TRUE(settle([&] {
    auto* shown = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
    return shown != nullptr &&
           shown->message() ==
               "Here's where you'll find any pending friend requests.  You can choose to either add "
               "them to your Friends list or delete the request.";
  }));
}

TEST_F(FriendPages, FindUserWaitsForASearchThenSendsTheBarsText) {
  // No list is awaited, because this page sends no request until a search is made.
  auto page = show<ZDFindUserController>("FindUser", nullptr, false);
  ASSERT_TRUE(page);
  // Gives a stray request time to go out before the test states that there is none.
  pumpFor(0.2);
  EXPECT_TRUE(requestsEndingWith("/users.xml").empty());
  auto* waiting = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->message(), "Search for friends by their Rivez name.");
  auto* searchHeader = dynamic_cast<ZDFindUserHeaderController*>(page->tableHeaderController());
  ASSERT_NE(searchHeader, nullptr);
  ui::SearchBar* bar = searchHeader->searchBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->delegate(), page.get());
  // The header ends exactly at the bottom edge of the search bar.
  EXPECT_EQ(searchHeader->view().frame().size.height, bar->frame().maxY());
  bar->setText("Ann Lee");
  script("GET", "/users.xml", 200, users(user("7", "Ann Lee")));
  // Goes through the bar's delegate, as the search button would, so the link between bar and page
  // is tested too.
  bar->delegate()->searchBarSearchButtonClicked(*bar);
  ASSERT_TRUE(settle([&] { return page->getNumCellsInTable() == 1; }));
  const auto asked = requestsEndingWith("/users.xml");
  // A count of one also shows that setting the bar's text sent nothing by itself.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].parameter("name"), "Ann Lee");
  EXPECT_EQ(page->currentName(), "Ann Lee");
}

// Uses one page for two answers: first a player, then no players but a list of networks that can
// be linked, which must swap the rows for the prompt.
TEST_F(FriendPages, WhosPlayingListsItsPlayersOrPromptsToLinkTheMissingNetworks) {
  // A player is a user element wrapped together with a score for this one application.
  const std::string player =
      "<game_player><app_gamerscore>35</app_gamerscore>" + user("7", "Ann") + "</game_player>";
  script("GET", "/users.xml", 200, users(player));
  auto page = show<ZDWhosPlayingController>("WhosPlaying", nullptr, true, [](ZDWhosPlayingController& shown) {
    shown.setApplicationId("55");
    shown.setUserId("42");
  });
  ASSERT_TRUE(page);
  EXPECT_EQ(page->getNumCellsInTable(), 1);
  auto request = requestsEndingWith("/users.xml").back();
  EXPECT_EQ(request.parameter("with_client_application"), "55");
  EXPECT_EQ(request.parameter("user_id"), "42");
  EXPECT_EQ(page->createPlainTableSectionHeader(5), nullptr) << "past the last section";

  // The answer holds no players, only table metadata with two credentials; these decide that the
  // prompt is shown and which networks it names.
  script(
      "GET", "/users.xml", 200,
      users("<table_meta_data><users_credential><credential_type>twitter</credential_type></users_credential>"
            "<users_credential><credential_type>fbconnect</credential_type></users_credential></"
            "table_meta_data>"));
  page->reloadDataFromServer();
  ASSERT_TRUE(settle([&] { return dynamic_cast<ZDFullScreenImportFriendsMessage*>(page->emptyDataPage()); }));
  auto* prompt = dynamic_cast<ZDFullScreenImportFriendsMessage*>(page->emptyDataPage());
  EXPECT_EQ(prompt->owner().get(), page.get());
  // The text is the page's plain message followed by the invitation, with twitter and fbconnect
  // turned into "Twitter or Facebook".
  EXPECT_EQ(prompt->messageLabel()->text(), std::string(ZDWhosPlayingController::kNoDataMessage) +
                                                " Import your friends from Twitter or Facebook to see what "
                                                "ZuraDuzav games they're playing, compare "
                                                "progress, and more.");
  prompt->onImportFriendsPressed();
  EXPECT_NE(waitForTop<ZDImportFriendsController>(), nullptr);
}

// With neither players nor credentials there is nothing to offer for linking, so the page falls
// back to the ordinary empty page.
TEST_F(FriendPages, WhosPlayingWithoutCredentialsToLinkShowsThePlainMessage) {
  script("GET", "/users.xml", 200, users(""));
  auto page = show<ZDWhosPlayingController>("WhosPlaying");
  ASSERT_TRUE(page);
  auto* empty = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->message(), ZDWhosPlayingController::kNoDataMessage);
}

TEST(FullScreenImportPrompt, NamesTheMissingNetworksJoinedByCount) {
  const auto credentials = [](const std::vector<std::string>& types) {
    std::vector<ns::Ref<ZDUsersCredential>> made;
    for (const std::string& type : types) {
      made.push_back(ns::make<ZDUsersCredential>());
      made.back()->setCredentialType(type);
    }
    return made;
  };
  // No type gives the fallback wording, two are joined by "or" without a comma, and three get
  // commas with "or" before the last. The order of the input is kept.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{}, "your social networkNames"},
      {{"twitter"}, "Twitter"},
      {{"twitter", "fbconnect"}, "Twitter or Facebook"},
      {{"twitter", "fbconnect", "http_basic"}, "Twitter, Facebook, or Email & Password"}};
  for (const auto& [types, names] : cases) {
    EXPECT_EQ(ZDFullScreenImportFriendsMessage::networkNames(credentials(types)), names);
  }
}

}  // namespace
