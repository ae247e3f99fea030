// The received invitations against the stand-in: the list (viewed on download, the unread count,
// editing and ignoring), one invitation's web page and its ignore link, and the overlay.
#include <gtest/gtest.h>

#include "platform/ui/views/NavigationItem.h"
#include "social/pages/invitations/ZDInvitationsController.h"
#include "social/pages/invitations/ZDInviteCell.h"
#include "social/pages/invitations/ZDInviteNotificationController.h"
#include "social/pages/invitations/ZDViewInviteController.h"
#include "social/services/invitations/ZDInvite.h"
#include "tests/social/challenges/ZDChallengePagesFixture.h"

namespace challenge_test {
namespace {

// Only the id and the state vary, as the tests tell rows apart by these. The values are pasted in
// unescaped, so they must not contain markup characters.
std::string inviteXml(const std::string& id, const std::string& state) {
  return "<invite><id>" + id + "</id><sender><id>8</id><name>Sender</name></sender>"
         "<client_application_name>Free Kick</client_application_name><user_message>Play with me</user_message>"
         "<state>" + state + "</state></invite>";
}

class ReceivedInvites : public ChallengePages {
 protected:
  // The list on a stack in the window, with the reply's invitations in.
  ns::Ref<ZDInvitationsController> shownList(const std::vector<std::string>& states) {
    std::string body = "<resources>";
    // Ids count from 1 while rows count from 0, so row 1 holds invitation 2. The tests for
    // ignoring and opening a row depend on this.
    for (size_t index = 0; index < states.size(); ++index) body += inviteXml(std::to_string(index + 1), states[index]);
    script("GET", "/invites.xml", 200, body + "</resources>");
    auto list = load<ZDInvitationsController>("Invitations");
    // ASSERT macros can't be used in a function that returns a value, so a failed load comes back
    // as null and each caller asserts on it.
    if (!list) return nullptr;
    // A test may show several lists, so the wait below looks for one request more than were
    // recorded before this push, not for a first one.
    const size_t asked = requestsTo("/invites.xml").size();
    push(list);
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestsTo("/invites.xml").size() > asked; }));
    // A recorded request only shows that the list has asked. This pause lets the reply come in
    // before the table is laid out.
    pumpFor(0.3);
    list->tableView().layoutIfNeeded();
    return list;
  }
};

TEST_F(ReceivedInvites, TheDownloadLowersTheUnreadCountButNeverBelowNothing) {
  struct Case {
    int stored;
    std::vector<std::string> states;
    int left;
  };
  // The count drops by the number of unviewed invitations in the reply and stops at zero: 2 with
  // three unviewed gives 0, not -1; 5 with two unviewed among three gives 3; 4 with none unviewed
  // stays 4.
  for (const Case& c : std::vector<Case>{{2, {"unviewed", "unviewed", "unviewed"}, 0},
                                          {5, {"unviewed", "viewed", "unviewed"}, 3},
                                          {4, {"viewed"}, 4}}) {
    // The stored count differs in each case, so it is enough to name the one that failed.
    SCOPED_TRACE(c.stored);
    // Requests from the previous case are dropped, so the parameters checked below belong to this
    // case's list.
    server_.clearRequests();
    ZuraDuzav::setUnreadInviteCount(c.stored);
    auto list = shownList(c.states);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "Invitations");
    EXPECT_EQ(ZuraDuzav::unreadInviteCount(), c.left);
    EXPECT_EQ(lastParameters("/invites.xml", {"page", "mark_viewed"}), (std::vector<std::string>{"1", "true"}));
  }
}

TEST_F(ReceivedInvites, RowsShowTheirSenderAndOnlyUnreadOnesAreMarkedFresh) {
  auto list = shownList({"unviewed", "viewed"});
  ASSERT_TRUE(list);
  std::vector<bool> fresh;
  for (int row = 0; row < 2; ++row) {
    auto* cell = dynamic_cast<ZDInviteCell*>(list->tableView().cellForRowAtIndexPath(ui::IndexPath{0, row}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameTitle()->text(), "Free Kick");
    EXPECT_EQ(cell->invitedBy()->text(), "Invited by Sender");
    EXPECT_EQ(cell->userMessage()->text(), "Play with me");
    // The indicator's hidden flag is turned round, so true means marked as unread, and both rows
    // are compared in one go after the loop.
    fresh.push_back(!cell->freshnessIndicator()->isHidden());
  }
  EXPECT_EQ(fresh, (std::vector<bool>{true, false}));
}

TEST_F(ReceivedInvites, EditAndDoneAndDeletingARowIgnoresItsInvitation) {
  // An empty reply comes first, to show that the edit button depends on there being rows.
  auto empty = shownList({});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->navigationItem().rightBarButtonItem(), nullptr) << "no rows, no edit button";

  auto list = shownList({"unviewed", "viewed"});
  ASSERT_TRUE(list);
  ui::BarButtonItem* edit = list->navigationItem().rightBarButtonItem();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->systemItem(), std::optional<ui::BarButtonSystemItem>(ui::BarButtonSystemItem::Edit));
  ASSERT_TRUE(edit->sendAction());
  EXPECT_TRUE(list->tableView().isEditing());
  // The button is read again because the edit action puts a Done button in its place.
  ui::BarButtonItem* done = list->navigationItem().rightBarButtonItem();
  EXPECT_EQ(done->systemItem(), std::optional<ui::BarButtonSystemItem>(ui::BarButtonSystemItem::Done));

  // The table's delete callback is called directly, as if the player had deleted the second row.
  // That row holds invitation 2, which was already viewed, so ignoring does not depend on an
  // invitation being unread.
  list->tableViewCommitEditingStyle(list->tableView(), ui::TableViewCellEditingStyle::Delete, ui::IndexPath{0, 1});
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo("/invites/2/ignore").empty(); }));
  EXPECT_EQ(requestsTo("/invites/2/ignore").front().method, "PUT");
  ASSERT_TRUE(done->sendAction());
  EXPECT_FALSE(list->tableView().isEditing());
}

TEST_F(ReceivedInvites, ARowOpensItsPageWhoseIgnoreLinkReloadsTheList) {
  auto list = shownList({"unviewed"});
  ASSERT_TRUE(list);
  list->tableViewDidSelectRowAtIndexPath(list->tableView(), ui::IndexPath{0, 0});
  // The wait's condition assigns this pointer each time it runs, so it stays null until the
  // invitation page is on top of the stack.
  ZDViewInviteController* page = nullptr;
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
      [&] { return (page = dynamic_cast<ZDViewInviteController*>(stack_->topViewController())) != nullptr; }));
  EXPECT_EQ(page->resourceId(), "1");
  // The view is loaded before the appearance call, which the test makes by hand. The page's web
  // request is waited for afterwards.
  page->view();
  page->viewWillAppear(false);
  EXPECT_EQ(page->title(), "Invitation");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo("/client_webviews/invites/1").empty(); }));

  EXPECT_FALSE(list->reloadsOnAppear());
  // The web page's ignore link ends in this action. It marks the list for reloading at once, while
  // the return to the list is waited for on the run loop.
  EXPECT_TRUE(page->webActionIgnoreInvite(std::nullopt));
  EXPECT_TRUE(list->reloadsOnAppear());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return stack_->topViewController() == list.get(); }));
  const size_t asked = requestsTo("/invites.xml").size();
  // The mark is used up by one appearance: the list asks the server again and the flag is false
  // afterwards, so a later appearance would not reload on its account.
  list->viewWillAppear(false);
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestsTo("/invites.xml").size() > asked; }));
  EXPECT_FALSE(list->reloadsOnAppear());
}

TEST_F(ReceivedInvites, TheOverlayShowsTheSenderAndItsButtonClosesTheDashboard) {
  // The temporary reference from user() lives until the end of this statement, so the raw pointer
  // is good for the call and no longer.
  auto overlay = ZDInviteNotificationController::showInviteNotification("Sender invited you", user("8", "Sender").get(),
                                                                        "New invitation");
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->headerText()->text(), "New invitation");
  EXPECT_EQ(overlay->notificationText()->text(), "Sender invited you");
  EXPECT_EQ(overlay->bgImage()->contentMode(), ui::ContentMode::ScaleToFill);
  ASSERT_NE(ZuraDuzav::getRootController(), nullptr) << "the overlay is the dashboard's content";
  overlay->dismiss();
  // Closing is not taken to be immediate, so the test pumps the loop until the dashboard has no
  // root controller.
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::getRootController() == nullptr; }));
}

}  // namespace
}  // namespace challenge_test
