// The conversation page over the stand-in: starting a conversation then loading its history, the
// history at once with an id, the poller's last seen post, the start failures, its own poller's
// posts of this conversation only, presence rows, sending, the initial text, a failed poll and one
// answered with nothing in it, the bubbles, and a capture of the page.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/TextDrawing.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/pages/chat/ZDConversationCell.h"
#include "social/pages/chat/ZDConversationController.h"
#include "social/pages/chat/ZDOnlineStatusCell.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/resources/ZDResourceClass.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using session_test::SessionFixture;

// Kept a whole number: SetUp casts it to int to store it, and the tests compare the poller's
// frequency with the uncast value, so 4.5 would be stored as 4 and fail to match.
constexpr double kConversationChatSeconds = 4;

using session_test::player;

using session_test::resources;

// The strings go into the XML unescaped, so a body holding an ampersand or an angle bracket would
// break the reply. Every post gets the same creation time; tests tell posts apart by id,
// discussion, body and author.
std::string conversationPostXml(const std::string& id, const std::string& discussion, const std::string& body,
                                const std::string& authorId, const std::string& authorName) {
  return "<post><id>" + id + "</id><discussion_id>" + discussion + "</discussion_id><body>" + body +
         "</body><created_at>2010-11-02T10:20:30Z</created_at><user><id>" + authorId + "</id><name>" +
         authorName + "</name></user></post>";
}

class ConversationPage : public SessionFixture {
 protected:
  // The frequency is stored before any test opens a page, because the page's poller is expected to
  // run at it from the start.
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    logIn(scores_test::kUserId);
    goOnline();
    ZuraDuzav::storePollingFrequencyInChat(static_cast<int>(kConversationChatSeconds));
  }

  // The window lets go of its root only after the keyboard has settled and the fixture's own
  // reference to the page is gone. The main screen is shared by all tests, so its size is put back
  // here, where a test that stopped early at a failed ASSERT still passes through.
  void TearDown() override {
    ui_test::settleKeyboard();
    page_ = nullptr;
    window_->setRootViewController(nullptr);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
    SessionFixture::TearDown();
  }

  // The dashboard open, the page pushed on its stack and its first request answered.
  ZDConversationController& open(std::optional<std::string> id, const std::string& initialText = "") {
    // The other player is always Bo with id 9, and an id of nullopt makes the page start the
    // conversation itself. Tests call waitForHistory before they read rows or the last seen post,
    // since those depend on the reply.
    ZuraDuzav::launchDashboard();
    advance(0.5);
    // A plain pointer to a controller the dashboard owns, so it must not be used once the
    // dashboard is destroyed; page_ holds its own reference and outlives a pop.
    tab_ = dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
    EXPECT_NE(tab_, nullptr);
    page_ = ZDConversationController::conversationWithId(std::move(id), player("9", "Bo"), initialText);
    tab_->pushViewController(page_, false);
    return *page_;
  }

  bool waitForHistory() {
    return waitFor([&] { return page_->isInitialIndexComplete(); });
  }

  // The first section's rows as shown, top to bottom (the newest item is shown last): a status
  // row's user and state or a post's body.
  std::vector<std::string> rows() {
    // Items are numbered from the newest, so counting down from the last gives the order on
    // screen: with three items it reads 2, 1, 0. An item that is neither a status nor a post is
    // skipped, which can make the result shorter than the cell count.
    std::vector<std::string> found;
    const int count = page_->getNumCellsInSection(0);
    for (int row = count - 1; row >= 0; --row) {
      ns::Ref<ns::Object> item = page_->getCellAtIndexPath(ui::IndexPath{0, row});
      if (auto* status = dynamic_cast<ZDOnlineStatus*>(item.get())) {
        found.push_back(std::string(status->user()->name()) + (status->isOnline() ? " on" : " off"));
      } else if (auto* message = dynamic_cast<ZDForumPost*>(item.get())) {
        found.push_back(message->body());
      }
    }
    return found;
  }

  // The page's first load and its poller ask for the same path, so when this is called decides
  // which of them gets the reply: before open() it is the history, after waitForHistory() it is
  // the next poll.
  void scriptHistory(const std::string& id, const std::string& inner, int status = 200) {
    standin::ScriptedReply reply;
    reply.path = "/discussions/" + id + "/posts.xml";
    reply.status = status;
    reply.body = resources(inner);
    server_.scriptReply(reply);
  }

  ZDFramedNavigationController* tab_ = nullptr;
  ns::Ref<ZDConversationController> page_;
};

TEST_F(ConversationPage, OpenedWithAUserStartsTheConversationThenLoadsItsHistory) {
  ZDConversationController& page = open(std::nullopt);
  ASSERT_TRUE(waitForHistory());
  // Exactly one start and one history request: the history can be asked for only once the start's
  // reply has given the id, here 5.
  const auto starts = requestsTo("POST", "/discussions.xml");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].parameter("discussion[other_user_id]"), "9");
  ASSERT_EQ(requestsTo("GET", "/discussions/5/posts.xml").size(), 1u);
  EXPECT_EQ(page.conversationId(), std::optional<std::string>("5"));
  EXPECT_EQ(page.messageBox()->conversationId(), "5");
  ASSERT_NE(page.poller(), nullptr);
  EXPECT_EQ(page.poller()->sourceUrl(), "discussions/5/posts.xml");
  // The poller takes over where the history ended: its highest post id is 1, so only later posts
  // count as new.
  EXPECT_EQ(page.poller()->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 1);
  EXPECT_EQ(page.poller()->getPollingFrequency(), kConversationChatSeconds);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hello", "Bo off"}));
  EXPECT_EQ(page.title(), "Bo");
  EXPECT_FALSE(page.shouldAlwaysRefreshWhenShown());
}

// The first history has ids 12, 30, 4 and x1 in that order, so taking the first, the last or the
// last numeric one would each give something other than 30.
TEST_F(ConversationPage, OpenedWithAnIdLoadsTheHistoryAtOnceAndAnEmptyPageSetsTheLastSeenPostToNothing) {
  scriptHistory("7", conversationPostXml("12", "7", "Later", "9", "Bo") +
                         conversationPostXml("30", "7", "Latest", "9", "Bo") +
                         conversationPostXml("4", "7", "Early", "9", "Bo") +
                         conversationPostXml("x1", "7", "Odd id", "9", "Bo"));
  ZDConversationController& page = open("7");
  ASSERT_TRUE(waitForHistory());
  EXPECT_TRUE(requestsTo("POST", "/discussions.xml").empty());
  EXPECT_EQ(page.poller()->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 30) << "the largest number, not the last; an id that is no number is passed over";

  // The first page is released and popped before the second conversation is opened, so its poller
  // and rows play no part in the checks that follow.
  page_ = nullptr;
  tab_->popToRootViewControllerAnimated(false);
  scriptHistory("8", "");
  ZDConversationController& empty = open("8");
  ASSERT_TRUE(waitForHistory());
  EXPECT_EQ(empty.poller()->resourceTypeFor(ZDForumPost::Class())->lastSeenId(), 0);
  EXPECT_TRUE(rows().empty()) << "no section to hold a status row";
}

// A start succeeds only when the reply holds exactly one conversation. None and two both count as
// unclear and give the page's own message, while a 422 keeps the message of the general request
// failure.
TEST_F(ConversationPage, AFailedOrUnclearStartShowsTheErrorPage) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string message;
  };
  const std::string started = "An error occurred while initiating your IM.";
  // A failed request already shows the road's own error page; one error page at a time.
  const std::vector<Case> cases = {
      {"failure", 422, resources(""), "Please try your request again in a few moments."},
      {"no conversation", 200, resources(""), started},
      {"two conversations", 200,
       resources("<conversation><id>5</id></conversation><conversation><id>6</id></conversation>"), started},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standin::ScriptedReply reply;
    reply.method = "POST";
    reply.path = "/discussions.xml";
    reply.status = c.status;
    reply.body = c.body;
    server_.scriptReply(reply);
    open(std::nullopt);
    // The error page is pushed a moment after the failure.
    ui::ViewController* top = nullptr;
    // The clock has to be moved inside the wait, because the push is delayed and would not come by
    // itself. The top controller is read afresh on each pass, since it changes when the error page
    // arrives.
    ASSERT_TRUE(waitFor([&] {
      advance(0.1);
      top = ZuraDuzav::getActiveNavigationController()->topViewController();
      return dynamic_cast<ZDDeadEndErrorController*>(top) != nullptr;
    })) << typeid(*top).name();
    auto* error = dynamic_cast<ZDDeadEndErrorController*>(top);
    EXPECT_EQ(error->messageView()->text(), c.message);
    // Neither of the two ids in the last case may be picked: without a conversation there is no id
    // to send to and nothing to poll.
    EXPECT_FALSE(page_->conversationId().has_value());
    EXPECT_EQ(page_->poller(), nullptr);
    // Each case opens a dashboard of its own, so the page, the dashboard and the recorded requests
    // of this one are cleared before the next.
    page_ = nullptr;
    ZuraDuzav::destroyDashboard();
    server_.clearRequests();
  }
}

TEST_F(ConversationPage, ItsPollerAddsOnlyThisConversationsPostsAtTheBottom) {
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  const std::string reply = resources(conversationPostXml("40", "5", "Mine now", "9", "Bo") +
                                      conversationPostXml("41", "6", "Elsewhere", "9", "Bo"));
  // The reply is handed straight to the poller, which keeps the network and the clock out of the
  // test. Post 41 belongs to discussion 6 and must be dropped, while post 40 joins the end of the
  // rows.
  page.poller()->handleReplyBody(ns::Data(reinterpret_cast<const uint8_t*>(reply.data()), reply.size()));
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hello", "Bo off", "Mine now"}));
}

TEST_F(ConversationPage, EachPresenceChangeOfThePlayerAddsAStatusRowAtTheTop) {
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  const std::string name = ZDUser::Class().getResourceDiscoveredNotification().value_or("");
  // Stands in for a poller that has found a user: the notification carries an array of resources
  // under the poller's key, and the online state is set from text, as it would come from a reply.
  auto announce = [&](const std::string& id, bool online) {
    ns::Ref<ZDUser> user = player(id, id == "9" ? "Bo" : "Al");
    user->setOnlineAsString(online ? "true" : "false");
    ns::NotificationCenter::defaultCenter().postNotification(
        name, nullptr, ns::Dictionary{{ZDPollerNotificationKeyResources, ns::Value(ns::Array{ns::Value(user)})}});
  };
  // Al, with id 3, is not the player of this conversation, so three announcements add two rows.
  // The first "Bo off" was already there from opening the page.
  announce("9", true);
  announce("3", true);
  announce("9", false);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hello", "Bo off", "Bo on", "Bo off"}));
  // Table rows count from the top of the screen, the opposite way to the item numbers used in
  // rows(): of four entries, table row 2 shows item 1, which is "Bo on".
  auto cell = page.tableViewCellForRowAtIndexPath(page.tableView(), ui::IndexPath{0, 2});
  auto* status = dynamic_cast<ZDOnlineStatusCell*>(cell.get());
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->statusLabel()->text(), "Bo is ONLINE");
  cell = page.tableViewCellForRowAtIndexPath(page.tableView(), ui::IndexPath{0, 3});
  status = dynamic_cast<ZDOnlineStatusCell*>(cell.get());
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->statusLabel()->text(), "Bo is offline");
}

TEST_F(ConversationPage, SendingPostsTheBodyAndAnEmptyFieldOnlyHidesTheKeyboard) {
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  ZDConversationMessageBoxController& box = *page.messageBox();
  // Nothing typed, or only what looks blank: the keyboard goes and nothing is sent.
  for (const std::string blank : {"", " \u3000\n\ufeff"}) {
    box.messageField()->setText(blank);
    // The field is given the keyboard first; otherwise the check that it has lost it would pass
    // without the form doing anything.
    box.messageField()->becomeFirstResponder();
    box.onSubmitForm(box.sendButton());
    // Time for a request sent by mistake to reach the server, so that finding none means none was
    // sent.
    pumpFor(0.2);
    EXPECT_TRUE(requestsTo("POST", "/discussions/5/posts.xml").empty());
    EXPECT_FALSE(box.messageField()->isFirstResponder());
  }
  // Text after a NUL would be sent unseen: the form says so and keeps the message.
  const std::string hidden("See you\0 at 9", 13);
  // The length of 13 is given because a string built from the literal alone would end at the NUL:
  // 7 characters, the NUL, then 5 more.
  box.messageField()->setText(hidden);
  box.onSubmitForm(box.sendButton());
  ASSERT_FALSE(ui::AlertView::visibleAlerts().empty());
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->message(), "- message: has a character that can't be shown\n");
  dismissAlerts();
  // A refused message stays in the field for the player to correct, unlike a sent one, which is
  // cleared.
  EXPECT_EQ(box.messageField()->text(), hidden);
  pumpFor(0.2);
  EXPECT_TRUE(requestsTo("POST", "/discussions/5/posts.xml").empty());

  // The ampersand shows that the body is encoded: sent raw, it would end the form parameter and
  // the server would see only "See you at 8 ".
  box.messageField()->setText("See you at 8 & bring the ball");
  box.onSubmitForm(box.sendButton());
  // The field is emptied on submitting, before the request is seen to arrive.
  EXPECT_EQ(box.messageField()->text(), "");
  ASSERT_TRUE(waitFor([&] { return !requestsTo("POST", "/discussions/5/posts.xml").empty(); }));
  EXPECT_EQ(requestsTo("POST", "/discussions/5/posts.xml")[0].parameter("post[body]"),
            "See you at 8 & bring the ball");
}

TEST_F(ConversationPage, TheInitialTextAppearsHalfASecondAfterShowingAndIsDroppedOnceTheKeyboardHides) {
  ZDConversationController& page = open("5", "Rematch?");
  ZDConversationMessageBoxController& box = *page.messageBox();
  EXPECT_EQ(box.messageField()->text(), "");
  // The two steps fall on either side of the half second: 0.4 is too early and 0.6 is past it. The
  // half second that open() advances comes before the push and does not count.
  advance(0.4);
  EXPECT_EQ(box.messageField()->text(), "");
  advance(0.2);
  EXPECT_EQ(box.messageField()->text(), "Rematch?");

  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.postNotification(ui::Keyboard::kWillHideNotification, nullptr, ns::Dictionary{});
  EXPECT_EQ(box.initialText(), "Rematch?") << "a hide without a show is ignored";
  // Only a show followed by a hide uses up the initial text, so the same hide notification that
  // did nothing above now clears it.
  centre.postNotification(ui::Keyboard::kWillShowNotification, nullptr, ns::Dictionary{});
  EXPECT_TRUE(tab_->isNavigationBarHidden()) << "a phone hides the bar while the keyboard is up";
  centre.postNotification(ui::Keyboard::kWillHideNotification, nullptr, ns::Dictionary{});
  EXPECT_FALSE(tab_->isNavigationBarHidden());
  EXPECT_EQ(box.initialText(), "");
}

TEST_F(ConversationPage, OnALargeScreenTheKeyboardScrollsTheTableAndLeavesTheBar) {
  // The size is set before the page is opened, so that the page is built for a large screen;
  // TearDown puts the phone size back.
  ui::Screen::mainScreen().configure(ui::Size{768, 1024}, 1.0, 20.0);
  std::string history;
  // Ids run from 40 down to 1, newest first, and forty posts make the table tall enough to scroll
  // by the full amount.
  for (int id = 40; id > 0; --id)
    history += conversationPostXml(std::to_string(id), "5", "Post " + std::to_string(id), "9", "Bo");
  scriptHistory("5", history);
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  ui::TableView& table = page.tableView();
  // Starting from the top makes the expected offset of 85 the whole distance the keyboard moved
  // the table, not a sum with an earlier position.
  table.setContentOffset(ui::Point{0, 0});
  ASSERT_GT(table.contentSize().height - table.frame().size.height, 85) << "room to scroll";

  ns::NotificationCenter::defaultCenter().postNotification(ui::Keyboard::kWillShowNotification, nullptr, {});
  pumpFor(0.5);
  EXPECT_FALSE(tab_->isNavigationBarHidden());
  EXPECT_EQ(table.contentOffset().y, 85);
  ns::NotificationCenter::defaultCenter().postNotification(ui::Keyboard::kWillHideNotification, nullptr, {});
  pumpFor(0.5);
  EXPECT_FALSE(tab_->isNavigationBarHidden());
  EXPECT_EQ(table.contentOffset().y, 85) << "hiding the keyboard leaves a large screen's table where it is";
}

TEST_F(ConversationPage, AFailedPollOfItsPathLeavesThePage) {
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  // Scripted only after the history has loaded; any earlier and the 500 would answer the first
  // load instead of the poll.
  scriptHistory("5", "", 500);
  page.poller()->pollNow();
  ASSERT_TRUE(waitFor([&] { return tab_->topViewController() != page_.get(); }));
  // Written as "not above zero" so that any value meaning stopped passes, not just zero. The page
  // can still be asked after leaving the stack because page_ holds it.
  EXPECT_FALSE(page.poller()->getPollingFrequency() > 0) << "leaving stops the page's poller";
}

// A poll answered with nothing in it (204, or no element) has nothing new, and the conversation stays
// open under the player; one whose reply broke off is a failed poll, which leaves the page.
TEST_F(ConversationPage, APollAnsweredWithNothingInItKeepsThePageOpen) {
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  // The broken reply stands last because it takes the page off the stack, and the earlier answers
  // need it there. Its cut at 40 characters falls inside the closing discussion_id tag, so neither
  // the post nor the list is complete.
  const struct {
    int status;
    std::string body;
    bool stays;
  } answers[] = {
      {204, "", true},
      {200, "", true},
      {200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
      {200, "<resources>" + conversationPostXml("40", "5", "Mine now", "9", "Bo").substr(0, 40), false}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.body);
    standin::ScriptedReply reply;
    reply.path = "/discussions/5/posts.xml";
    reply.status = answer.status;
    reply.body = answer.body;
    server_.scriptReply(reply);
    const size_t polls = requestsTo("GET", "/discussions/5/posts.xml").size();
    page.poller()->pollNow();
    // Both conditions are needed. The request is counted before its reply has been handled, and
    // the poller may not be waiting for anything before the poll has gone out.
    ASSERT_TRUE(waitFor([&] {
      return requestsTo("GET", "/discussions/5/posts.xml").size() > polls &&
             !page.poller()->isPollOutstanding();
    }));
    EXPECT_EQ(tab_->topViewController() == page_.get(), answer.stays);
  }
  // The post in the broken reply must not show up either, even though its id could be read before
  // the cut.
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hello", "Bo off"}));
}

TEST_F(ConversationPage, ItsPollerStopsWhileAnotherPageIsOnTopAndResumesWhenItReturns) {
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  auto polls = [&] { return requestsTo("GET", "/discussions/5/posts.xml").size(); };
  auto pollsAfter = [&](size_t count) {
    // Each pass moves the clock by half a second, so one polling interval of four seconds takes
    // about eight passes.
    return waitFor([&] {
      advance(0.5);
      return polls() > count;
    });
  };
  // The count starts from 1 because the history request goes to the same path and is already among
  // them.
  ASSERT_TRUE(pollsAfter(1)) << "after the history the page's poller asks again";

  tab_->pushViewController(ns::make<ui::ViewController>(), false);
  // Lets a poll that was already on its way arrive before the count is taken, so it is not
  // mistaken for one sent while covered.
  pumpFor(0.2);
  const size_t hidden = polls();
  // Eight steps of four seconds cover 32 seconds, enough for eight polls if the poller were still
  // running; the short pump after each lets a request arrive.
  for (int step = 0; step < 8; ++step) {
    advance(kConversationChatSeconds);
    pumpFor(0.05);
  }
  EXPECT_EQ(polls(), hidden) << "no polls while the page is covered";

  tab_->popViewControllerAnimated(false);
  EXPECT_EQ(page.poller()->getPollingFrequency(), kConversationChatSeconds);
  EXPECT_TRUE(pollsAfter(hidden)) << "back on top, it polls again";
}

TEST_F(ConversationPage, TappingTheAuthorsPictureOpensTheirProfile) {
  scriptHistory("5", conversationPostXml("2", "5", "Hi", "9", "Bo"));
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  auto cell = page.tableViewCellForRowAtIndexPath(page.tableView(), ui::IndexPath{0, 0});
  auto* bubble = dynamic_cast<ZDConversationCell*>(cell.get());
  ASSERT_NE(bubble, nullptr);
  bubble->clickedAuthorProfileView();
  ZDProfileController* profile = nullptr;
  // Waits for the push to finish as well as for the profile to be on top, so that the test does
  // not end in the middle of a transition.
  ASSERT_TRUE(waitFor([&] {
    advance(0.05);
    profile = dynamic_cast<ZDProfileController*>(tab_->topViewController());
    return profile != nullptr && !tab_->isTransitioning();
  }));
  ASSERT_NE(profile->contextUser(), nullptr);
  EXPECT_EQ(profile->contextUser()->resourceId(), std::optional<std::string>("9"));
}

// The two layouts mirror each other. With p the picture's width and w the cell's, an own bubble
// runs from 7 to w - p - 28 and its picture starts at w - p - 14, while another's picture ends at
// p + 14 and the bubble starts at p + 28. Both leave a gap of 14.
TEST_F(ConversationPage, OwnBubblesAreGreenLeftOfThePictureOthersGreyRightOfIt) {
  scriptHistory("5", conversationPostXml("1", "5", "Hi Bo", scores_test::kUserId, "Kicker") +
                         conversationPostXml("2", "5", std::string(400, 'x'), "9", "Bo"));
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  // The first post in the reply is the newer one and is shown lower, so the player's own post is
  // in row 1 and Bo's in row 0.
  auto own = page.tableViewCellForRowAtIndexPath(page.tableView(), ui::IndexPath{0, 1});
  auto other = page.tableViewCellForRowAtIndexPath(page.tableView(), ui::IndexPath{0, 0});
  auto* mine = dynamic_cast<ZDConversationCell*>(own.get());
  auto* theirs = dynamic_cast<ZDConversationCell*>(other.get());
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  const double width = mine->frame().size.width;
  const double picture = mine->authorPictureView()->frame().size.width;
  EXPECT_FALSE(mine->greenBubbleView()->isHidden());
  EXPECT_TRUE(mine->greyBubbleView()->isHidden());
  EXPECT_EQ(mine->bubbleView()->frame().origin.x, 7);
  EXPECT_EQ(mine->authorPictureView()->frame().origin.x, width - picture - 14);
  EXPECT_EQ(mine->bubbleView()->frame().size.width, width - picture - 35);
  // Scaling both axes by -1 turns the arrow half round, so one picture serves both sides.
  EXPECT_EQ(mine->arrowView()->transform(), ui::AffineTransform::makeScale(-1, -1));
  EXPECT_EQ(mine->authorLabel()->text(), "Kicker | ");
  EXPECT_EQ(mine->frame().size.height, 64) << "a short message keeps the least height";

  EXPECT_TRUE(theirs->greenBubbleView()->isHidden());
  EXPECT_FALSE(theirs->greyBubbleView()->isHidden());
  EXPECT_EQ(theirs->bubbleView()->frame().origin.x, picture + 28);
  EXPECT_EQ(theirs->authorPictureView()->frame().origin.x, 14);
  EXPECT_EQ(theirs->arrowView()->transform(), ui::AffineTransform::identity());
  // The text starts 8 inside the bubble's left edge, the same margin the date keeps on the right.
  EXPECT_EQ(theirs->bodyLabel()->frame().origin.x, picture + 28 + 8);
  EXPECT_GT(theirs->frame().size.height, 64) << "a long message grows the cell";
  EXPECT_EQ(theirs->author()->resourceId(), std::optional<std::string>("9"));

  for (ZDConversationCell* cell : {mine, theirs}) {
    const ui::Rect bubble = cell->bubbleView()->frame();
    const ui::Rect date = cell->dateLabel()->frame();
    EXPECT_EQ(date.origin.x + date.size.width, bubble.origin.x + bubble.size.width - 8)
        << "the date takes the rest of the bubble's line";
    // The label must be at least as wide as its text in its own font, or the date would be cut
    // short.
    EXPECT_GE(date.size.width, ui::sizeWithFont(cell->dateLabel()->text(), cell->dateLabel()->font()).width);
  }
}

TEST_F(ConversationPage, CaptureOfThePage) {
  // Newest first, as the server sends a history.
  scriptHistory("5", conversationPostXml("2", "5", "Sure! Best of five, I take the first shot.", "9", "Bo") +
                         conversationPostXml("1", "5", "Fancy a free-kick duel tonight?",
                                             scores_test::kUserId, "Kicker"));
  ZDConversationController& page = open("5");
  ASSERT_TRUE(waitForHistory());
  // Typed text puts the message box into the picture in its filled state; nothing is submitted.
  page.messageBox()->messageField()->setText("See you then");
  pumpFor(0.2);
  // Layout still waiting is done now, so the capture shows the final positions.
  window_->layoutIfNeeded();
  // Only an empty picture fails the test; how the page looks is left to whoever views the capture.
  EXPECT_FALSE(composeForLook(*window_, "conversation_page")->isEmpty());
}

}  // namespace
