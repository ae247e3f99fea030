// The forum pages over the stand-in: the topic list and where its rows lead, the thread rows, a new
// thread and a reply with their refusals and reloads, the locked thread, subscribing, a post's
// author, the post rows, and captures of the pages.
#include <gtest/gtest.h>

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/pages/chat/ZDSelectChatRoomDefinitionController.h"
#include "social/pages/forums/ZDForumPostCell.h"
#include "social/pages/forums/ZDForumThreadCell.h"
#include "social/pages/forums/ZDForumThreadListController.h"
#include "social/pages/forums/ZDForumThreadViewController.h"
#include "social/pages/forums/ZDForumTopicCell.h"
#include "social/pages/forums/ZDForumTopicListController.h"
#include "social/pages/forums/ZDPostNewMessage.h"
#include "social/pages/friends/ZDProfileController.h"
#include "tests/social/session/ZDForumPagesFixture.h"

namespace forum_test {
namespace {

using session_test::imageName;

class ForumPagesTest : public ForumPages {
 protected:
  // The topic's id ends up in the list's request path, /topics/21/discussions.xml. The push waits
  // for the first reply, so that request is already recorded when this returns and later counts
  // start from 1.
  ns::Ref<ZDForumThreadListController> shownThreads() {
    auto list = ZDForumThreadListController::threadBrowser(topic("21", "General"));
    push(list);
    return list;
  }

  // The thread's posts shown: the stand-in's reply unless one was scripted.
  ns::Ref<ZDForumThreadViewController> shownThread(ns::Ref<ZDForumThread> shown) {
    // The topic goes in with the thread because the subscribe request carries its id, 21, as
    // topic_id.
    auto page = ZDForumThreadViewController::threadView(std::move(shown), topic("21", "General"));
    push(page);
    return page;
  }

  // The form on top of the tab, once pushed.
  ZDPostNewMessage* form() { return dynamic_cast<ZDPostNewMessage*>(tab_->topViewController()); }

  // Call it before the thread page is pushed, as the page asks for its posts once shown. The count
  // must match the posts in the inner text: it becomes total_entries in a header that says page 1
  // of 1.
  void scriptPosts(const std::string& threadId, const std::string& inner, int count) {
    script("GET", "/discussions/" + threadId + "/posts.xml", 200, resources(inner + onePage(count)));
  }
};

TEST_F(ForumPagesTest, TheTopicListAsksForTheGameOfTheTabAndMarksTheChatEntry) {
  // The game context is set before the page is made. The running game is 3, so 77 in the request
  // path can only come from the tab.
  inGame("77");
  auto list = ZDForumTopicListController::topicBrowser();
  push(list);
  EXPECT_EQ(list->title(), "Forums & Chat");
  ASSERT_EQ(requestsTo("GET", "/client_applications/77/forums.xml").size(), 1u);
  ASSERT_EQ(list->getNumCellsInSection(0), 3);
  std::vector<std::string> icons;
  // Text and image name are joined per row, so one comparison checks the order, the titles and
  // that only the last row has the chat icon.
  for (int row = 0; row < 3; ++row) {
    auto* cell =
        dynamic_cast<ZDForumTopicCell*>(list->tableView().cellForRowAtIndexPath(ui::IndexPath{0, row}));
    ASSERT_NE(cell, nullptr);
    icons.push_back(cell->titleLabel()->text() + " " + imageName(cell->topicIcon()->image()));
  }
  EXPECT_EQ(icons, (std::vector<std::string>{"General ZDForumTopicSmall.png", "Tactics ZDForumTopicSmall.png",
                                             "Chat ZDIconChat.png"}));
}

TEST_F(ForumPagesTest, ATopicOpensItsThreadsAndTheChatEntryTheGlobalRoomsOnly) {
  auto list = ZDForumTopicListController::topicBrowser();
  push(list);
  list->tableViewDidSelectRowAtIndexPath(list->tableView(), ui::IndexPath{0, 1});
  auto* threads = dynamic_cast<ZDForumThreadListController*>(tab_->topViewController());
  ASSERT_NE(threads, nullptr);
  EXPECT_EQ(threads->title(), "Tactics");
  advance(0.5);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("GET", "/topics/22/discussions.xml").empty(); }));
  EXPECT_EQ(requestsTo("GET", "/topics/22/discussions.xml")[0].parameter("page"),
            std::optional<std::string>("1"));

  // The topic list has to be on top again before its next row is chosen, or the chat page would be
  // pushed over the thread list.
  tab_->popViewControllerAnimated(false);
  list->tableViewDidSelectRowAtIndexPath(list->tableView(), ui::IndexPath{0, 2});
  auto* rooms = dynamic_cast<ZDSelectChatRoomDefinitionController*>(tab_->topViewController());
  ASSERT_NE(rooms, nullptr) << "the chat entry opens no thread list";
  // The three flags decide which kinds of room the page offers. All are checked, so a page that
  // offers the global rooms along with others fails too.
  EXPECT_TRUE(rooms->includeGlobalRooms());
  EXPECT_FALSE(rooms->includeApplicationRooms());
  EXPECT_FALSE(rooms->includeDeveloperRooms());
}

TEST_F(ForumPagesTest, ThreadRowsPlaceTheTitleAfterTheStickyMarkAndShowCountOrLock) {
  struct Case {
    const char* name;
    bool sticky, locked, subscribed;
  };
  for (const Case& c : {Case{"plain", false, false, false}, Case{"sticky", true, false, true},
                        Case{"locked", false, true, false}}) {
    SCOPED_TRACE(c.name);
    auto shown = thread("5", "Curlers", c.locked, c.subscribed);
    shown->setSticky(c.sticky);
    shown->setPostCount(12);
    auto author = ns::make<ZDUser>();
    author->setName("Bo");
    shown->setLastPostAuthor(author);
    auto cell = cellFor<ZDForumThreadCell>("ForumThread", *shown);
    ASSERT_TRUE(cell);
    // The sticky label's frame is read even when the label is hidden, because a thread that isn't
    // sticky starts its title at that label's left edge.
    const ui::Rect sticky = cell->stickyLabel()->frame();
    // With a label at x 10 and 40 wide, a sticky title starts at 50 and a plain one at 10. In a
    // cell 320 wide the sticky title is then 320 - 50 - 40 = 230 wide, the last 40 points being
    // left for the count or the lock.
    const double x = c.sticky ? sticky.origin.x + sticky.size.width : sticky.origin.x;
    EXPECT_EQ(cell->titleLabel()->frame().origin.x, x);
    EXPECT_EQ(cell->titleLabel()->frame().size.width, cell->frame().size.width - x - 40);
    EXPECT_EQ(cell->titleLabel()->text(), "Curlers");
    EXPECT_EQ(cell->lastPostByLabel()->text(), "Last post by Bo");
    // The count's text is set for a locked thread as well; the lock takes its place only by hiding
    // the label.
    EXPECT_EQ(cell->postsCountLabel()->text(), "12");
    EXPECT_EQ(cell->postsCountLabel()->isHidden(), c.locked);
    EXPECT_EQ(cell->threadStatusIcon()->isHidden(), !c.locked);
    EXPECT_EQ(cell->favoritedIcon()->isHidden(), !c.subscribed);
    EXPECT_EQ(cell->stickyLabel()->isHidden(), !c.sticky);
  }
}

TEST_F(ForumPagesTest, ANewThreadNeedsSubjectAndBodyAndTheListReloadsOnceAfterIt) {
  auto list = shownThreads();
  // The baseline for the reload check: the first showing makes exactly one request.
  ASSERT_EQ(requestsTo("GET", "/topics/21/discussions.xml").size(), 1u);
  ui::BarButtonItem* compose = list->navigationItem().rightBarButtonItem();
  ASSERT_NE(compose, nullptr);
  EXPECT_EQ(compose->systemItem(), std::optional<ui::BarButtonSystemItem>(ui::BarButtonSystemItem::Compose));
  ASSERT_TRUE(compose->sendAction());
  ZDPostNewMessage* post = form();
  ASSERT_NE(post, nullptr);
  // Gives the form time to appear before its title and the focused field are read.
  advance(0.5);
  EXPECT_EQ(post->title(), "New Post");
  EXPECT_TRUE(post->isSubjectViewShown());
  EXPECT_TRUE(post->subjectField()->isFirstResponder());

  // What looks blank is empty; what the fields cannot show or hold is the form's alert.
  struct Case {
    std::string subject, body, title, message;
  };
  // Blank covers more than the empty string: the ideographic space U+3000, the zero-width space
  // U+200B, the no-break space U+00A0 and line breaks count as nothing typed. A line break between
  // letters is a different refusal, since a subject must fit on one line. The 4001 letters are one
  // over the body's limit of 4000.
  for (const Case& c : {Case{"", "Hi", "Incomplete", "Please enter a subject and try again."},
                        Case{"\u3000\u200b", "Hi", "Incomplete", "Please enter a subject and try again."},
                        Case{"Walls", "", "Incomplete", "Please enter a message body and try again."},
                        Case{"Walls", " \u00a0\n", "Incomplete", "Please enter a message body and try again."},
                        Case{"Wal\nls", "Hi", "Oops! There was a problem:", "- subject: must be on one line\n"},
                        Case{"Walls", std::string(4001, 'w'), "Oops! There was a problem:",
                             "- body: is too long (at most 4000 characters)\n"}}) {
    SCOPED_TRACE(c.message);
    post->subjectField()->setText(c.subject);
    post->bodyField()->setText(c.body);
    post->onSubmitForm(nullptr);
    EXPECT_EQ(lastAlert(), (std::vector<std::string>{c.title, c.message, "Ok"}));
    // Without this the next case could read the alert of the one before it.
    dismissAlerts();
  }
  // A request sent by mistake needs time to arrive before its absence means something.
  pumpFor(0.2);
  EXPECT_TRUE(requestsTo("POST", "/topics/21/discussions.xml").empty()) << "nothing is sent";

  // The ampersand separates fields in a form-encoded body, so it must arrive as part of the
  // subject rather than cut it short.
  post->subjectField()->setText("Walls & keepers");
  post->bodyField()->setText("How far do they jump?");
  post->onSubmitForm(nullptr);
  // The form leaves the stack by itself after a successful post; the list being on top again is
  // the sign that the reply was handled.
  ASSERT_TRUE(waitFor([&] { return tab_->topViewController() == list.get(); }));
  const auto sent = requestsTo("POST", "/topics/21/discussions.xml");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameter("discussion[subject]"), std::optional<std::string>("Walls & keepers"));
  EXPECT_EQ(sent[0].parameter("discussion[body]"), std::optional<std::string>("How far do they jump?"));
  advance(0.5);
  ASSERT_TRUE(waitFor([&] { return requestsTo("GET", "/topics/21/discussions.xml").size() == 2; }));
  // The flag asks for one reload after a post. It must be down once that reload has been sent, or
  // each later showing would fetch the list again.
  EXPECT_FALSE(list->hasJustPosted());
  // Plays a second appearance by hand. The count staying at 2 after the pump shows that the flag
  // was used up.
  list->viewWillAppear(false);
  list->viewDidAppear(false);
  pumpFor(0.3);
  EXPECT_EQ(requestsTo("GET", "/topics/21/discussions.xml").size(), 2u) << "only once";
}

TEST_F(ForumPagesTest, AReplySendsTheBodyAndTheThreadReloadsFromTheServer) {
  auto page = shownThread(thread("32", "Best curler"));
  ASSERT_EQ(requestsTo("GET", "/discussions/32/posts.xml").size(), 1u);
  ui::BarButtonItem* reply = page->navigationItem().rightBarButtonItem();
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(imageName(reply->image()), "ZDButtonReplyToThread.png");
  ASSERT_TRUE(reply->sendAction());
  ZDPostNewMessage* post = form();
  ASSERT_NE(post, nullptr);
  advance(0.5);
  EXPECT_EQ(post->title(), "Reply");
  EXPECT_FALSE(post->isSubjectViewShown());
  EXPECT_TRUE(post->subjectView()->isHidden());
  // With no subject row the body view moves up to the fixed top kept for this mode, so no gap is
  // left where the subject would be.
  EXPECT_EQ(post->bodyView()->frame().origin.y, ZDPostNewMessage::kBodyTopWithoutSubject);
  EXPECT_TRUE(post->bodyField()->isFirstResponder());

  // Nothing has been typed yet, so this submit must stop at the body check. It can't complain
  // about a subject, which a reply doesn't have.
  post->onSubmitForm(nullptr);
  EXPECT_EQ(lastAlert(),
            (std::vector<std::string>{"Incomplete", "Please enter a message body and try again.", "Ok"}));
  dismissAlerts();

  post->bodyField()->setText("Mine is better");
  post->onSubmitForm(nullptr);
  ASSERT_TRUE(waitFor([&] { return tab_->topViewController() == page.get(); }));
  const auto sent = requestsTo("POST", "/discussions/32/posts.xml");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameter("post[body]"), std::optional<std::string>("Mine is better"));
  // A reply uses the post[...] parameters only; a discussion[subject] here would mean the form was
  // sent as a new thread.
  EXPECT_EQ(sent[0].parameter("discussion[subject]"), std::nullopt);
  EXPECT_TRUE(waitFor([&] { return requestsTo("GET", "/discussions/32/posts.xml").size() == 2; }));
  // The refresh request is used up by the reload, so showing the page again doesn't fetch the
  // posts a third time.
  EXPECT_FALSE(page->shouldAlwaysRefreshWhenShown());
}

TEST_F(ForumPagesTest, ALockedThreadHasNoReplyButtonAndRefusesAReply) {
  auto page = shownThread(thread("31", "Welcome", true));
  EXPECT_EQ(page->navigationItem().rightBarButtonItem(), nullptr);
  // There is no button to press, so the action is called directly: the refusal must hold in the
  // method itself and not depend on the button being absent.
  page->_reply();
  EXPECT_EQ(lastAlert(),
            (std::vector<std::string>{"Thread is Locked", "Cannot post in thread. It is locked.", "Ok"}));
  EXPECT_EQ(tab_->topViewController(), page.get());
}

TEST_F(ForumPagesTest, SubscribingFlipsTheStarOnlyWhenTheServerAgrees) {
  auto page = shownThread(thread("32", "Best curler"));
  ui::Button* button = page->subscribeButton();
  ASSERT_NE(button, nullptr);
  // Row 0 of the thread page holds the subscribe button; the posts start at row 1.
  auto* cell = dynamic_cast<ZDTableCellHelper*>(page->tableView().cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_NE(cell, nullptr);
  // Climbs the view tree from the button. The walk ends at the shown cell if the button is inside
  // it, and at null if the page kept a button that belongs to some other cell.
  ui::View* holder = button;
  while (holder != nullptr && holder != cell) holder = holder->superview();
  EXPECT_EQ(holder, cell) << "the shown cell's button is the page's";
  // Title and star are joined so that both change together or not at all. The disabled image is
  // included because the button must show the same star while it is disabled. The trailing spaces
  // are part of the title.
  auto state = [&] {
    return button->title() + "|" + imageName(button->imageForState(ui::ControlState::Normal)) + "|" +
           imageName(button->imageForState(ui::ControlState::Disabled));
  };
  EXPECT_EQ(state(), "Add To My Conversations    |ZDButtonStarEmptySmall.png|ZDButtonStarEmptySmall.png");

  page->_subscribe();
  ASSERT_TRUE(waitFor([&] { return page->thread()->isSubscribed(); }));
  EXPECT_EQ(requestsTo("POST", "/discussions/32/subscribe.xml").at(0).parameter("topic_id"),
            std::optional<std::string>("21"));
  EXPECT_EQ(state(),
            "Remove From My Conversations    |ZDButtonStarFilledSmall.png|ZDButtonStarFilledSmall.png");

  // The same call now takes the unsubscribe path, because the thread is subscribed. The failure is
  // scripted only after the first call has succeeded.
  script("POST", "/discussions/32/unsubscribe.xml", 500, resources(""));
  page->_subscribe();
  // The subscribed flag is expected to stay as it was, so it can't tell when the reply has come;
  // the alert can.
  ASSERT_TRUE(waitFor([&] { return !lastAlert().empty(); }));
  EXPECT_EQ(lastAlert(),
            (std::vector<std::string>{"Error Occurred",
                                      "Could not unsubscribe from thread. Please try again later.", "Ok"}));
  EXPECT_TRUE(page->thread()->isSubscribed()) << "a failure changes nothing";
  EXPECT_EQ(state(),
            "Remove From My Conversations    |ZDButtonStarFilledSmall.png|ZDButtonStarFilledSmall.png");
}

TEST_F(ForumPagesTest, APostOpensItsAuthorsProfileAbleToReportThePost) {
  // postXml builds the author's id by putting 9 before the post's id, so post 7 is by user 97. The
  // two ids differ, which shows below that the report takes the post's id and the profile the
  // user's.
  scriptPosts("32", postXml("7", "First!", "Bo"), 1);
  auto page = shownThread(thread("32", "Best curler"));
  ASSERT_NE(item<ZDForumPost>(*page, 1), nullptr);
  page->tableViewDidSelectRowAtIndexPath(page->tableView(), ui::IndexPath{0, 1});
  auto* profile = dynamic_cast<ZDProfileController*>(tab_->topViewController());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->reportUserForumPost(), "7");
  EXPECT_EQ(profile->forumThreadView(), page.get());
  ASSERT_TRUE(profile->contextUser());
  EXPECT_EQ(profile->contextUser()->resourceId(), std::optional<std::string>("97"));
}

TEST_F(ForumPagesTest, PostRowsNameTheGameOnlyWhenThereIsOneAndGrowWithTheBody) {
  struct Case {
    std::string game, body, author;
    bool tall;
  };
  for (const Case& c :
       {Case{"", "Short", "Bo", false}, Case{"Free Kick", std::string(300, 'w') + " end", "Bo | ", true}}) {
    SCOPED_TRACE(c.game);
    auto post = ns::make<ZDForumPost>();
    post->setBody(c.body);
    auto author = ns::make<ZDUser>();
    author->setName("Bo");
    author->setLastPlayedGameName(c.game);
    post->setAuthor(author);
    auto cell = cellFor<ZDForumPostCell>("ForumPost", *post);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->authorLabel()->text(), c.author);
    EXPECT_EQ(cell->gameLabel()->text(), c.game);
    const ui::Rect author_ = cell->authorLabel()->frame();
    const ui::Rect game = cell->gameLabel()->frame();
    // The game label begins where the author label ends and runs to 32 points before the cell's
    // right edge, so a longer name leaves it less room.
    EXPECT_EQ(game.origin.x, author_.origin.x + author_.size.width);
    EXPECT_EQ(game.size.width, cell->frame().size.width - game.origin.x - 32);
    const ui::Rect body = cell->bodyLabel()->frame();
    EXPECT_EQ(body.origin.y, author_.origin.y + author_.size.height + 2);
    if (c.tall) {
      // With the author label at y 5 and 15 high, the body starts at 5 + 15 + 2 = 22; a body 100
      // high then makes the row 22 + 100 + 4 = 126. The short case stays at the minimum height
      // instead.
      EXPECT_EQ(cell->frame().size.height, body.origin.y + body.size.height + 4);
      EXPECT_GT(cell->frame().size.height, ZDForumPostCell::kMinimumHeight);
    } else {
      EXPECT_EQ(cell->frame().size.height, ZDForumPostCell::kMinimumHeight);
    }
    // Laying out again must give the same result; a layout that built on the previous frames would
    // move the body each time.
    cell->layoutSubviews();
    EXPECT_EQ(cell->bodyLabel()->frame().origin.y, body.origin.y);
  }
}

// A post of 300 short lines, far under the byte bound, shows to its last line: its row grows with
// all of them (it ended at "item 256", unmarked), and the page scrolled to its end shows "item 300"
// above the end of the list.
TEST_F(ForumPagesTest, APostOfThreeHundredShortLinesShowsToItsLastLine) {
  std::string body = "item 1";
  // The break comes before each added item, so the body has exactly 300 lines with no empty one at
  // the end.
  for (int item = 2; item <= 300; ++item) body += "\nitem " + std::to_string(item) + " of the list";
  auto post = ns::make<ZDForumPost>();
  post->setBody(body);
  auto author = ns::make<ZDUser>();
  author->setName("Bo");
  post->setAuthor(author);
  auto cell = cellFor<ZDForumPostCell>("ForumPost", *post);
  ASSERT_TRUE(cell);
  // A line's height, to a thousandth of a point (a measure is rounded up to a whole point).
  std::string thousandLines = "x";
  for (int line = 1; line < 1000; ++line) thousandLines += "\nx";
  // The width of 300 never wraps a single letter and the height of 1e9 cuts nothing off, so the
  // result covers all 1000 lines.
  const double lineHeight = ui::sizeWithFont(thousandLines, cell->bodyLabel()->font(), ui::Size{300, 1e9},
                                             ui::LineBreakMode::WordWrap)
                                .height /
                            1000;
  // The tolerance allows for both roundings: under 1 point for the label's own height and at most
  // 300 * 0.001 = 0.3 for the line height, 1.3 together. A single lost line would be well outside
  // it.
  EXPECT_NEAR(cell->bodyLabel()->frame().size.height, 300 * lineHeight, 1.5);

  scriptPosts("33", postXml("9", body, "Bo"), 1);
  auto page = shownThread(thread("33", "Three hundred items"));
  ui::TableView& table = page->tableView();
  // Content height less visible height puts the last row at the bottom edge: 5000 high content in
  // a 400 high table scrolls to 4600. It works only after the push, which has laid out the rows.
  table.setContentOffset(ui::Point{0, table.contentSize().height - table.bounds().size.height});
  capture("forum_long_post_end");
}

TEST_F(ForumPagesTest, CapturesOfTheTopicsAThreadAndTheForm) {
  push(ZDForumTopicListController::topicBrowser());
  capture("forum_topics");
  scriptPosts("32",
              postXml("7", "Bend it from the left, aim for the top corner.", "Bo", "Free Kick") +
                  postXml("8", "The wall jumps late in level three.", "Al"),
              2);
  shownThread(thread("32", "Best curler"));
  capture("forum_thread");
  ASSERT_TRUE(tab_->topViewController()->navigationItem().rightBarButtonItem()->sendAction());
  ASSERT_NE(form(), nullptr);
  advance(0.5);
  form()->bodyField()->setText("Thanks, that works!");
  capture("forum_reply_form");
  // Two pops, the reply form and then the thread, lead back to the topic list, so the next thread
  // list is opened from there.
  tab_->popViewControllerAnimated(false);
  tab_->popViewControllerAnimated(false);
  ASSERT_TRUE(shownThreads()->navigationItem().rightBarButtonItem()->sendAction());
  advance(0.5);
  form()->subjectField()->setText("Walls");
  form()->bodyField()->setText("How far do they jump?");
  capture("forum_new_thread_form");
}

}  // namespace
}  // namespace forum_test
