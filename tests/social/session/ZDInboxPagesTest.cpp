// The inbox over the stand-in: the top level's rows and badges and where they lead, the two lists'
// filtering and unread counts, their rows' taps, expanding, deleting and composing a conversation,
// and captures of the top level and the conversation list.
#include <gtest/gtest.h>

#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/hooks/ZDInboxControllerBase.h"
#include "social/dashboard/pages/ZDFriendPickerController.h"
#include "social/dashboard/tables/ZDEmptyDataSetController.h"
#include "social/pages/chat/ZDConversationController.h"
#include "social/pages/forums/ZDForumThreadViewController.h"
#include "social/pages/invitations/ZDInvitationsController.h"
#include "social/pages/mypage/ZDInboxCell.h"
#include "social/pages/mypage/ZDInboxIMActionCell.h"
#include "social/pages/mypage/ZDInboxIMConversationsController.h"
#include "social/pages/mypage/ZDInboxSubscribedForumThreadsController.h"
#include "social/pages/mypage/ZDInboxTopLevelController.h"
#include "social/services/conversations/ZDConversationService.h"
#include "social/services/mypage/ZDSubscriptionService.h"
#include "tests/social/session/ZDForumPagesFixture.h"

namespace forum_test {
namespace {

// The subscription's own id gets an "s" in front while the discussion id stays bare, so a test
// that mixes up the two fails. The extra text is placed inside the element as it is, for the parts
// that differ by kind, and nothing is escaped.
std::string subscription(const std::string& id, const std::string& type, int unread, const std::string& title,
                         const std::string& extra = "") {
  return "<subscription><id>s" + id + "</id><discussion_id>" + id + "</discussion_id><title>" + title +
         "</title><summary>" + title + " said hello</summary><discussion_type>" + type +
         "</discussion_type><unread_count>" + std::to_string(unread) + "</unread_count>" + extra +
         "</subscription>";
}

// The other person's name is also the title, so row 40 reads "Bo" with the preview "Bo said
// hello". The user id is the discussion id with a "u" in front.
std::string conversation(const std::string& id, int unread, const std::string& name) {
  return subscription(id, "Conversation", unread, name,
                      "<user><id>u" + id + "</id><name>" + name + "</name></user>");
}

// The thread comes nested with the same id as the discussion, under topic 21, which is the topic
// the opened thread page is later checked for.
std::string forumThread(const std::string& id, int unread, const std::string& title) {
  return subscription(
      id, "Forum", unread, title,
      "<topic_id>21</topic_id><discussion><id>" + id + "</id><subject>" + title + "</subject></discussion>");
}

using session_test::imageName;

// Gives the file name of the button's image in the normal state, by which the tests tell an
// expanded row (arrow up) from a collapsed one (arrow down).
std::string arrowName(const ZDInboxCell& cell) {
  return imageName(cell.expandButton()->imageForState(ui::ControlState::Normal));
}

// Two conversations (one unread with three posts) and two threads (both unread).
const std::string kMixedPage = conversation("40", 3, "Bo") + forumThread("50", 5, "Walls") +
                               conversation("41", 0, "Al") + forumThread("51", 1, "Curlers");

// Adds the two services behind the inbox to the forum fixture, along with helpers that script the
// subscription list, push a page by its name and find its cells.
class InboxPages : public ForumPages {
 protected:
  // The services are started after the fixture they build on and shut down in the reverse order,
  // after the fixture has been taken down.
  void SetUp() override {
    ForumPages::SetUp();
    ZDSubscriptionService::initializeService();
    ZDConversationService::initializeService();
  }

  void TearDown() override {
    // A test that fails halfway can leave its sheet open; closing it here, without animation,
    // keeps it out of the next test's count of visible sheets.
    for (const ns::Ref<ui::ActionSheet>& sheet : ui::ActionSheet::visibleSheets())
      sheet->dismissWithClickedButtonIndex(0, false);
    ForumPages::TearDown();
    ZDConversationService::shutdownService();
    ZDSubscriptionService::shutdownService();
  }

  // Both lists ask this same address and filter the reply themselves, so one body can serve either
  // page. The paging part is the same whatever number of subscriptions the body holds.
  void scriptSubscriptions(const std::string& inner, int status = 200) {
    script("GET", "/subscriptions.xml", status, resources(inner + onePage(4)));
  }

  // Loads the page by name and pushes it onto the tab's stack. A name that gives another class is
  // reported and returns null without pushing. The list pages ask the server once shown, so their
  // reply has to be scripted before this call.
  template <typename Page>
  ns::Ref<Page> shown(const std::string& name) {
    auto page = ns::Ref<Page>(dynamic_cast<Page*>(ZDControllerLoader::load(name).get()));
    EXPECT_TRUE(page) << name;
    if (page) push(page);
    return page;
  }

  ns::Ref<ZDInboxIMConversationsController> shownConversations(const std::string& inner = kMixedPage) {
    // Scripted before the page is pushed, so that the first load already gets this list.
    scriptSubscriptions(inner);
    return shown<ZDInboxIMConversationsController>("InboxIMConversations");
  }

  // Null when the row holds another kind of cell, such as the action row under an expanded
  // conversation. Tests ask again after a change of the rows, since the same row number may then
  // mean another conversation.
  static ZDInboxCell* inboxCell(ZDInboxController& page, int row) {
    return dynamic_cast<ZDInboxCell*>(page.tableView().cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }

  // Null when the row has no cell, so a caller that reads the value directly counts on the row
  // being there.
  static ZDBadgeView* rowBadge(ZDInboxTopLevelController& page, ZDInboxTopLevelController::Row row) {
    auto* menu = page.rowCell(row);
    return menu != nullptr ? menu->badgeView() : nullptr;
  }

  // The picker at the root of the root controller's modal page, or null.
  static ZDFriendPickerController* shownPicker() {
    // The picker is shown inside a navigation controller of its own, presented by the root
    // controller and not by the inbox page. A missing root, no modal page, a modal page of another
    // kind or an empty stack all give null.
    ZDRootControllerBase* root = ZuraDuzav::getRootController();
    auto* stack =
        root != nullptr ? dynamic_cast<ui::NavigationController*>(root->modalViewController()) : nullptr;
    if (stack == nullptr || stack->viewControllers().empty()) return nullptr;
    return dynamic_cast<ZDFriendPickerController*>(stack->viewControllers().front().get());
  }
};

TEST_F(InboxPages, TheTopLevelShowsThreeRowsWithTheStoredCountsAndOpensTheirPages) {
  // The order is conversations, posts, invitations. The three numbers differ, so a count that
  // lands on the wrong row is noticed, and they are set before the page exists, so it has to read
  // the stored counts.
  ZuraDuzav::setUnreadIMCount(2, 4, 1);
  auto page = shown<ZDInboxTopLevelController>("InboxTopLevel");
  EXPECT_EQ(page->title(), "Inbox");
  ASSERT_EQ(page->getNumCellsInSection(0), 3);
  struct Row {
    ZDInboxTopLevelController::Row row;
    const char* title;
    const char* icon;
    int badge;
    // Tells whether the page now on top is of the class this row should open.
    std::function<bool(ui::ViewController*)> opened;
  };
  const Row rows[] = {
      {ZDInboxTopLevelController::kInvitations, "Invitations", "ZDInboxAcceptInviteIcon.png", 1,
       [](ui::ViewController* top) { return dynamic_cast<ZDInvitationsController*>(top) != nullptr; }},
      {ZDInboxTopLevelController::kIMConversations, "IM Conversations", "ZDInboxIMIcon.png", 2,
       [](ui::ViewController* top) {
         return dynamic_cast<ZDInboxIMConversationsController*>(top) != nullptr;
       }},
      {ZDInboxTopLevelController::kForumPosts, "Starred Forum Posts", "ZDInboxForumsIcon.png", 4,
       [](ui::ViewController* top) {
         return dynamic_cast<ZDInboxSubscribedForumThreadsController*>(top) != nullptr;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    auto* menu = page->rowCell(row.row);
    ASSERT_NE(menu, nullptr);
    // The enum value serves as the row number in the table, so this also fixes the order of the
    // rows on screen.
    EXPECT_EQ(page->tableView().cellForRowAtIndexPath(ui::IndexPath{0, row.row}), page->rowCell(row.row));
    EXPECT_EQ(menu->titleLabel()->text(), row.title);
    EXPECT_EQ(imageName(menu->iconView()->image()), row.icon);
    EXPECT_EQ(menu->badgeView()->value(), row.badge);
    page->tableViewDidSelectRowAtIndexPath(page->tableView(), ui::IndexPath{0, row.row});
    EXPECT_TRUE(row.opened(tab_->topViewController()));
    // The row must not stay selected, or it would still be highlighted when the user comes back.
    EXPECT_FALSE(page->tableView().indexPathForSelectedRow().has_value());
    // Goes back to the top level, so the next row's check can't be met by the page opened for this
    // one.
    tab_->popToViewController(page.get(), false);
  }
}

TEST_F(InboxPages, TheTopLevelBadgesFollowTheirNotificationsAndIgnoreOnesWithoutAValueOrRow) {
  auto page = shown<ZDInboxTopLevelController>("InboxTopLevel");
  // The counts change while the page is already showing, so the badges can follow only through the
  // notifications.
  ZuraDuzav::setUnreadIMCount(6);
  ZuraDuzav::setUnreadPostCount(7);
  ZuraDuzav::setUnreadInviteCount(8);
  EXPECT_EQ(rowBadge(*page, ZDInboxTopLevelController::kIMConversations)->value(), 6);
  EXPECT_EQ(rowBadge(*page, ZDInboxTopLevelController::kForumPosts)->value(), 7);
  EXPECT_EQ(rowBadge(*page, ZDInboxTopLevelController::kInvitations)->value(), 8);

  // A notification with an empty dictionary must leave the badge at 6 and not reset it to 0.
  ns::NotificationCenter::defaultCenter().postNotification(ZDNSNotificationUnreadIMCountChanged, nullptr,
                                                           ns::Dictionary{});
  // This is the posts' notification carrying the key of the conversations. Neither badge may take
  // the 9: the posts row finds no value of its own, and the conversations row isn't the one being
  // notified.
  ns::NotificationCenter::defaultCenter().postNotification(
      ZDNSNotificationUnreadPostCountChanged, nullptr,
      ns::Dictionary{{ZDNSNotificationInfoUnreadIMCount, ns::Value(9)}});
  EXPECT_EQ(rowBadge(*page, ZDInboxTopLevelController::kIMConversations)->value(), 6) << "no value";
  EXPECT_EQ(rowBadge(*page, ZDInboxTopLevelController::kForumPosts)->value(), 7) << "another row's value";
}

TEST_F(InboxPages, EachListKeepsItsKindAndPublishesHowManySubscriptionsAreUnread) {
  struct Case {
    const char* name;
    // Run inside the loop and not while the table is built, so each case scripts its reply and
    // opens its page after the counts are reset.
    std::function<ns::Ref<ZDInboxController>()> open;
    const char* title;
    std::vector<std::string> rows;
    std::function<int()> published;
    // Conversation 40 has unread posts and 41 has none, which gives 1. Threads 50 and 51 both have
    // some, which gives 2. Adding up the posts would give 3 and 6 instead.
    int unread;
  };
  const Case cases[] = {
      {"conversations",
       [&] { return ns::Ref<ZDInboxController>(shownConversations().get()); },
       "IM Conversations",
       {"40", "41"},
       [] { return ZuraDuzav::unreadIMCount(); },
       1},
      {"threads",
       [&] {
         scriptSubscriptions(kMixedPage);
         return ns::Ref<ZDInboxController>(
             shown<ZDInboxSubscribedForumThreadsController>("InboxSubscribedForumThreads").get());
       },
       "Starred Threads",
       {"50", "51"},
       [] { return ZuraDuzav::unreadPostCount(); },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the counts, so a number left from the case before can't pass for a published one.
    ZuraDuzav::setUnreadIMCount(0, 0, 0);
    ns::Ref<ZDInboxController> page = c.open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), c.title);
    EXPECT_EQ(requestsTo("GET", "/subscriptions.xml").back().parameter("page"),
              std::optional<std::string>("1"));
    std::vector<std::string> ids;
    // Rows that hold something other than a subscription are skipped, so the ids listed are those
    // of the subscriptions alone, in the order shown.
    for (int row = 0; row < page->getNumCellsInSection(0); ++row) {
      if (auto* shownSubscription = item<ZDSubscription>(*page, row))
        ids.push_back(shownSubscription->discussionId());
    }
    EXPECT_EQ(ids, c.rows);
    EXPECT_EQ(c.published(), c.unread) << "subscriptions with unread posts, not the posts";
    tab_->popToRootViewControllerAnimated(false);
  }
}

TEST_F(InboxPages, APageWithoutConversationsShowsTheIMListsEmptyText) {
  // The reply isn't empty: its one subscription is a thread, which this list filters out. The
  // empty text therefore has to go by the rows left after filtering, and the thread's five unread
  // posts must not reach the conversation count.
  auto page = shownConversations(forumThread("50", 5, "Walls"));
  auto* empty = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->message(),
            "You don't have any active IM conversations. Send a message to a friend by pressing the compose "
            "button.");
  EXPECT_EQ(ZuraDuzav::unreadIMCount(), 0);
}

TEST_F(InboxPages, AThreadRowOpensTheThreadMarkedSubscribedAndAConversationRowTheConversation) {
  scriptSubscriptions(kMixedPage);
  auto threads = shown<ZDInboxSubscribedForumThreadsController>("InboxSubscribedForumThreads");
  ZDSubscription* starred = item<ZDSubscription>(*threads, 0);
  ASSERT_NE(starred, nullptr);
  ASSERT_TRUE(starred->discussion());
  // Makes sure the flag isn't set by the reply, so that the check after the tap shows it was the
  // tap that set it.
  EXPECT_FALSE(starred->discussion()->isSubscribed());
  threads->tableViewDidSelectRowAtIndexPath(threads->tableView(), ui::IndexPath{0, 0});
  auto* thread = dynamic_cast<ZDForumThreadViewController*>(tab_->topViewController());
  ASSERT_NE(thread, nullptr);
  // Compares pointers: the page gets the very discussion object of the list, so the subscribed
  // mark shows on both.
  EXPECT_EQ(thread->thread(), starred->discussion().get());
  EXPECT_TRUE(thread->thread()->isSubscribed());
  EXPECT_EQ(thread->topic()->resourceId(), std::optional<std::string>("21"));
  tab_->popToRootViewControllerAnimated(false);

  auto conversations = shownConversations();
  // Row 1 is conversation 41 although it is third in the reply, since the thread between the two
  // conversations is filtered out.
  ZDSubscription* talk = item<ZDSubscription>(*conversations, 1);
  ASSERT_NE(talk, nullptr);
  conversations->tableViewDidSelectRowAtIndexPath(conversations->tableView(), ui::IndexPath{0, 1});
  auto* opened = dynamic_cast<ZDConversationController*>(tab_->topViewController());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->conversationId(), std::optional<std::string>("41"));
  EXPECT_EQ(opened->user(), talk->otherUser().get());
}

TEST_F(InboxPages, RowsShowTheirKindAndExpandingOneCollapsesTheOneExpandedBefore) {
  scriptSubscriptions(kMixedPage);
  auto threads = shown<ZDInboxSubscribedForumThreadsController>("InboxSubscribedForumThreads");
  ZDInboxCell* threadRow = inboxCell(*threads, 0);
  ASSERT_NE(threadRow, nullptr);
  EXPECT_EQ(threadRow->typeLabel()->text(), "Forum Posting");
  EXPECT_EQ(threadRow->titleLabel()->text(), "Walls");
  // A thread row offers no actions, so it hides the expand button, and it has no other person
  // whose picture could be shown.
  EXPECT_TRUE(threadRow->expandButton()->isHidden());
  EXPECT_TRUE(threadRow->profilePictureView()->isHidden());
  // The row's badge counts unread posts, unlike the number the list publishes, which counts
  // subscriptions.
  EXPECT_EQ(threadRow->unreadBadge()->value(), 5);
  tab_->popToRootViewControllerAnimated(false);

  auto page = shownConversations();
  ZDInboxCell* first = inboxCell(*page, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->typeLabel()->text(), "IM Conversation");
  EXPECT_EQ(first->titleLabel()->text(), "Bo");
  EXPECT_EQ(first->bodyPreviewLabel()->text(), "Bo said hello");
  EXPECT_FALSE(first->expandButton()->isHidden());
  EXPECT_TRUE(inboxCell(*page, 1)->unreadBadge()->isHidden()) << "no unread posts";

  first->toggleExpansion();
  // Lays the table out at once, so the cells read below belong to the new rows. The action row
  // takes row 1 and pushes the second conversation from row 1 to row 2.
  page->tableView().layoutIfNeeded();
  EXPECT_TRUE(page->isExpandedAtIndexPath(ui::IndexPath{0, 0}));
  EXPECT_EQ(page->cellTypeAtIndexPath(ui::IndexPath{0, 1}), kExpandedCell);
  EXPECT_NE(dynamic_cast<ZDInboxIMActionCell*>(page->tableView().cellForRowAtIndexPath(ui::IndexPath{0, 1})),
            nullptr);
  ASSERT_NE(inboxCell(*page, 0), nullptr);
  EXPECT_EQ(arrowName(*inboxCell(*page, 0)), "ZDButtonArrowUp.png");
  ASSERT_NE(inboxCell(*page, 2), nullptr);
  EXPECT_EQ(arrowName(*inboxCell(*page, 2)), "ZDButtonArrowDown.png");

  // Row 2 is the second conversation for as long as the first is expanded. Once the first
  // collapses its action row goes, so the second moves up to row 1 and its own action row becomes
  // row 2.
  inboxCell(*page, 2)->toggleExpansion();
  page->tableView().layoutIfNeeded();
  EXPECT_FALSE(page->isExpandedAtIndexPath(ui::IndexPath{0, 0}));
  EXPECT_TRUE(page->isExpandedAtIndexPath(ui::IndexPath{0, 1}));
  EXPECT_EQ(page->getNumCellsInSection(0), 3) << "two rows and one action row";
  ASSERT_NE(inboxCell(*page, 0), nullptr);
  EXPECT_EQ(arrowName(*inboxCell(*page, 0)), "ZDButtonArrowDown.png");
  EXPECT_EQ(arrowName(*inboxCell(*page, 1)), "ZDButtonArrowUp.png");
  // A tap on the action row opens nothing.
  page->tableViewDidSelectRowAtIndexPath(page->tableView(), ui::IndexPath{0, 2});
  // The list itself is still on top, so no conversation was pushed.
  EXPECT_EQ(tab_->topViewController(), page.get());
}

TEST_F(InboxPages, DeletingAsksFirstThenReloadsAfterSuccessAndAFailureChangesNothing) {
  auto page = shownConversations();
  inboxCell(*page, 0)->toggleExpansion();
  page->tableView().layoutIfNeeded();
  // Counted after the page has loaded, so the cases compare against the loads made before
  // deleting.
  const size_t loads = requestsTo("GET", "/subscriptions.xml").size();
  struct Case {
    const char* name;
    const char* button;
    int status;
    // Deletes are counted over the whole test, so they go 0, 1, 2 from case to case. Reloads are
    // counted from the starting number and rise just for the success.
    size_t deletes;
    size_t reloads;
  };
  for (const Case& c : {Case{"cancel", "Cancel", 200, 0, 0}, Case{"failure", "Delete", 500, 1, 0},
                        Case{"success", "Delete", 200, 2, 1}}) {
    SCOPED_TRACE(c.name);
    // Row 1 is the action row under the expanded conversation 40. It has to stay there through
    // cancel and failure, as the next case presses the same row again.
    page->actionPressedForTag(2, ui::IndexPath{0, 1});
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty()) << "only the delete button's tag acts";
    page->actionPressedForTag(ZDInboxController::kDeleteActionTag, ui::IndexPath{0, 1});
    const auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->title(), "Deleting IM");
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(sheets[0]->destructiveButtonIndex()), "Delete");
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(sheets[0]->cancelButtonIndex()), "Cancel");
    if (c.status != 200) script("POST", "/discussions/40/delete.xml", c.status, resources(""));
    // Scripted in every case, so a reload that wrongly follows a cancel or a failure would be
    // answered too and change the list.
    scriptSubscriptions(conversation("41", 0, "Al"));
    ASSERT_TRUE(sheets[0]->pressButtonWithTitle(c.button));
    ASSERT_TRUE(waitFor([&] {
      advance(0.1);
      return requestsTo("POST", "/discussions/40/delete.xml").size() == c.deletes &&
             requestsTo("GET", "/subscriptions.xml").size() == loads + c.reloads;
    }));
    // For cancel the wait above is over at once, as it expects no request. This gives a reload
    // sent too late or too often time to arrive before the count is checked again.
    pumpFor(0.3);
    EXPECT_EQ(requestsTo("GET", "/subscriptions.xml").size(), loads + c.reloads);
    // Clears what a failure may have put on screen, so the next case starts without an alert.
    dismissAlerts();
  }
  // Just conversation 41 is left: the deleted row and its action row have both gone.
  EXPECT_EQ(page->getNumCellsInSection(0), 1) << "the reloaded list";
}

TEST_F(InboxPages, ComposeOpensThePickerAndAChosenFriendsConversationIsPushed) {
  auto page = shownConversations();
  ui::BarButtonItem* compose = page->navigationItem().rightBarButtonItem();
  ASSERT_NE(compose, nullptr);
  EXPECT_EQ(compose->systemItem(), std::optional<ui::BarButtonSystemItem>(ui::BarButtonSystemItem::Compose));
  ASSERT_TRUE(compose->sendAction());
  // Compose stays disabled while the picker is open, so a second press can't open another one.
  EXPECT_FALSE(compose->isEnabled());
  ZDFriendPickerController* picker = shownPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->promptText(), "Select a friend to message");
  picker->cancel();
  // Lets time pass after the cancel, since compose need not be enabled again within the call
  // itself.
  advance(1);
  EXPECT_TRUE(compose->isEnabled()) << "cancelling enables compose again";

  auto friendUser = ns::make<ZDUser>();
  friendUser->setResourceId("9");
  friendUser->setName("Bo");
  // Hands over the chosen friend the way the picker would, so the test needs no list of friends.
  page->pickerFinishedWithSelectedUser(*friendUser);
  EXPECT_TRUE(compose->isEnabled());
  ASSERT_TRUE(
      waitFor([&] { return dynamic_cast<ZDConversationController*>(tab_->topViewController()) != nullptr; }));
  const auto starts = requestsTo("POST", "/discussions.xml");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].parameter("discussion[other_user_id]"), std::optional<std::string>("9"));
  auto* conversationPage = dynamic_cast<ZDConversationController*>(tab_->topViewController());
  // The test scripts no answer to the start, so 5 is the id the fixture's server gives by itself;
  // the page must take it from the reply.
  EXPECT_EQ(conversationPage->conversationId(), std::optional<std::string>("5"));
  // The chosen friend is kept just until the conversation has started; one left behind would make
  // the page look as if it were still waiting.
  EXPECT_EQ(page->pendingConversationUser(), nullptr);
  EXPECT_TRUE(lastAlert().empty());
}

TEST_F(InboxPages, AFailedOrUnclearStartShowsErrorAndPushesNothing) {
  auto page = shownConversations();
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  // A start succeeds with exactly one conversation in the reply. None or two count as a failure
  // even with status 200, because the page can't tell which one to open.
  const Case cases[] = {
      {"failure", 500, resources("")},
      {"no conversation", 200, resources("")},
      {"two conversations", 200,
       resources("<conversation><id>5</id></conversation><conversation><id>6</id></conversation>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script("POST", "/discussions.xml", c.status, c.body);
    auto friendUser = ns::make<ZDUser>();
    friendUser->setResourceId("9");
    page->pickerFinishedWithSelectedUser(*friendUser);
    // Waits for both signs of the end, the cleared friend and the alert, so that the checks below
    // don't run between the two.
    ASSERT_TRUE(waitFor([&] {
      advance(0.1);
      return page->pendingConversationUser() == nullptr && !ui::AlertView::visibleAlerts().empty();
    }));
    const std::vector<std::string> alert = lastAlert();
    EXPECT_EQ(alert, (std::vector<std::string>{"Error", "An error occurred. Please try again later.", "Ok"}));
    // Looks through the whole stack and not just the top page, so a conversation hidden under
    // another page would be found as well.
    for (const ns::Ref<ui::ViewController>& shownPage : tab_->viewControllers())
      EXPECT_EQ(dynamic_cast<ZDConversationController*>(shownPage.get()), nullptr)
          << "no conversation pushed";
    // An alert left open would meet half of the next case's wait before its own reply has come.
    dismissAlerts();
    tab_->popToViewController(page.get(), false);
  }
}

TEST_F(InboxPages, DeleteRemovesTheConversationWhoseActionWasPressedEvenAfterAReload) {
  auto page = shownConversations();
  inboxCell(*page, 0)->toggleExpansion();
  page->tableView().layoutIfNeeded();
  // The sheet is opened for conversation 40, whose action row is row 1 at this moment; the
  // deletion has to keep to that conversation and not to the row.
  page->actionPressedForTag(ZDInboxController::kDeleteActionTag, ui::IndexPath{0, 1});
  ASSERT_EQ(ui::ActionSheet::visibleSheets().size(), 1u);
  // A post arrives while the sheet shows: the list reloads with other conversations above it.
  scriptSubscriptions(conversation("41", 0, "Al") + conversation("42", 1, "Cy") +
                      conversation("40", 3, "Bo"));
  const size_t loads = requestsTo("GET", "/subscriptions.xml").size();
  page->reloadDataFromServer();
  // This sees the request at the server, not the reply on the page, so the run loop is pumped a
  // little longer to let the new list in.
  ASSERT_TRUE(waitFor([&] { return requestsTo("GET", "/subscriptions.xml").size() == loads + 1; }));
  pumpFor(0.3);
  // Conversation 41 is now first and 40 last, so a deletion that went by the old row number would
  // no longer hit 40.
  ASSERT_EQ(item<ZDSubscription>(*page, 0)->discussionId(), "41");
  ASSERT_TRUE(ui::ActionSheet::visibleSheets().front()->pressButtonWithTitle("Delete"));
  // Waits for a delete of any conversation, so a wrong one ends the wait as well and is reported
  // by the check on 40 that follows.
  ASSERT_TRUE(waitFor([&] {
    return requestsWhere([](const standin::RecordedRequest& request) {
             return request.path.ends_with("/delete.xml");
           }).size() == 1;
  }));
  EXPECT_EQ(requestsTo("POST", "/discussions/40/delete.xml").size(), 1u);
}

TEST_F(InboxPages, PresenceFindsTheListsAsInboxPagesAndTheirReloadAsksTheServerAgain) {
  auto page = shownConversations();
  // Starts from the plain view controller, as a caller does that holds no more than the page on
  // top. The cast succeeds because the list also derives from the inbox interface.
  auto* inbox = dynamic_cast<ZDInboxControllerBase*>(static_cast<ui::ViewController*>(page.get()));
  ASSERT_NE(inbox, nullptr);
  const size_t loads = requestsTo("GET", "/subscriptions.xml").size();
  inbox->reloadDataFromServer();
  // Exactly one more request: a reload through the interface goes to the server and doesn't just
  // redraw the rows at hand.
  ASSERT_TRUE(waitFor([&] { return requestsTo("GET", "/subscriptions.xml").size() == loads + 1; }));
}

TEST_F(InboxPages, CapturesOfTheTopLevelAndTheConversationList) {
  // A count of 0 for the posts puts a row without unread items into the picture next to two with
  // some.
  ZuraDuzav::setUnreadIMCount(2, 0, 1);
  shown<ZDInboxTopLevelController>("InboxTopLevel");
  capture("inbox_top_level");
  tab_->popToRootViewControllerAnimated(false);
  auto page = shownConversations(conversation("40", 3, "Bo") + conversation("41", 0, "Al"));
  // Expands the first conversation, so the capture holds an action row, an expanded row and a
  // collapsed one.
  inboxCell(*page, 0)->toggleExpansion();
  capture("inbox_im_conversations");
}

}  // namespace
}  // namespace forum_test
