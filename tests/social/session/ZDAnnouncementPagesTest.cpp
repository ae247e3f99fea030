// The announcement pages and the application description page over the stand-in: the running
// game's list marks everything read and keeps the latest date, another game's does neither; the
// detail's header, discussion, bar segments, locked form and buy button; the description's request;
// and a capture of the detail.
#include <gtest/gtest.h>

#include "platform/ui/views/NavigationItem.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/forums/ZDAnnouncementBrowserController.h"
#include "social/pages/forums/ZDAnnouncementDetailController.h"
#include "social/pages/forums/ZDPostNewMessage.h"
#include "social/services/gametab/ZDAnnouncement.h"
#include "tests/social/session/ZDForumPagesFixture.h"

namespace forum_test {
namespace {

// The same instant as the updated_at of announcement 12 below, the later of the two scripted ones.
// The tests compare seconds, so the XML date and this number have to change together: 14915 whole
// days are 1288656000 seconds, and 12:13:20 adds 44000.
constexpr double kLater = 1288700000;  // 2010-11-02T12:13:20Z

// The arguments go into the markup unescaped, so they must already be valid XML text. The post's
// body is made from the title, and unread is fixed to true, which is why each entry counts toward
// the unread number.
std::string announcementXml(const std::string& id, const std::string& title, const std::string& updated) {
  return "<discussion><id>" + id + "</id><subject>" + title + "</subject><unread>true</unread><updated_at>" +
         updated + "</updated_at><post><body>" + title + " text</body></post></discussion>";
}

class AnnouncementPages : public ForumPages {
 protected:
  // The service's own list downloaded: two unread announcements of the running game.
  void downloadLocalAnnouncements() {
    // The reply has to be scripted before the download asks for it. Entry 11 is dated 10:20:30 and
    // entry 12 is dated 12:13:20, so the latest date is not that of the first entry, and a page
    // that merely took the first one would be found out.
    script("GET", std::string("/client_applications/") + kLocalGame + "/forums/announcements.xml", 200,
           resources(announcementXml("11", "Game news", "2010-11-02T10:20:30Z") +
                     announcementXml("12", "Cup final", "2010-11-02T12:13:20Z")));
    ZDAnnouncementService::downloadAnnouncements();
    // A failed assertion here only ends this helper; the test that called it runs on with whatever
    // was downloaded.
    ASSERT_TRUE(waitFor([] { return ZDAnnouncementService::unreadAnnouncements() == 2; }));
  }

  // The detail shown with the posts (the first is the announcement's text), count of them.
  ns::Ref<ZDAnnouncementDetailController> shownDetail(ns::Ref<ZDAnnouncement> announcement, bool closeButton,
                                                      const std::string& posts, int count) {
    // The path is built from the announcement's id, so this has to come before the announcement is
    // moved into the page below.
    script("GET", "/discussions/" + announcement->resourceId().value_or("") + "/posts.xml", 200,
           resources(posts + onePage(count)));
    auto detail = ZDAnnouncementDetailController::announcementDetail(std::move(announcement));
    // The close button is chosen before the page is pushed, so the navigation item already has the
    // right segments when the tests look at it.
    if (detail) detail->setShowCloseButton(closeButton);
    push(detail);
    return detail;
  }

  // The id is fixed to 11, so each detail asks for the posts of discussion 11. An empty linked id
  // stands for an announcement without a linked game, which leaves the buy button hidden.
  static ns::Ref<ZDAnnouncement> announcement(bool locked, const std::string& linked) {
    auto made = thread<ZDAnnouncement>("11", "Cup final", locked);
    made->setLinkedClientApplicationId(linked);
    return made;
  }

  // Spells the segments in order, each followed by a semicolon, with "image" for one that has no
  // title. Reply and close together give "image;Close;", close alone gives "Close;", and a page
  // without the control gives "none".
  static std::string segmentsOf(const ZDAnnouncementDetailController& page) {
    ui::SegmentedControl* segments = page.segments();
    if (segments == nullptr) return "none";
    std::string shown;
    for (int index = 0; index < segments->numberOfSegments(); ++index)
      shown += segments->titleForSegmentAtIndex(index).value_or("image") + ";";
    return shown;
  }

  // Changing the selected index from code does not by itself stand for a tap, so the value-changed
  // event is sent by hand afterwards. The index counts only the segments present: 0 is the reply
  // on an open announcement but the close button on a locked one.
  static void tapSegment(ZDAnnouncementDetailController& page, int index) {
    page.segments()->setSelectedSegmentIndex(index);
    page.segments()->sendActionsForControlEvents(ui::kControlEventValueChanged);
  }
};

TEST_F(AnnouncementPages, TheRunningGamesListMarksAllReadAndKeepsTheLatestDate) {
  downloadLocalAnnouncements();
  // Taken after the download and before the page exists, so an equal count later shows that
  // opening the list sent nothing and used what the service already held.
  const size_t asked = server_.requests().size();
  auto list = ZDAnnouncementBrowserController::announcementBrowser();
  push(list);
  EXPECT_EQ(list->title(), "Announcements");
  EXPECT_EQ(server_.requests().size(), asked) << "the service's own list";
  EXPECT_EQ(list->getNumCellsInSection(0), 2);
  EXPECT_EQ(ZDAnnouncementService::unreadAnnouncements(), 0u);
  EXPECT_EQ(ZuraDuzav::lastAnnouncementDateForLocalUser().timeIntervalSince1970(), kLater);
  EXPECT_TRUE(list->shouldAlwaysRefreshWhenShown());

  // Row 0 is tapped through the table's delegate method; the detail it pushes must carry the very
  // thread object of that row, not a copy.
  list->tableViewDidSelectRowAtIndexPath(list->tableView(), ui::IndexPath{0, 0});
  auto* detail = dynamic_cast<ZDAnnouncementDetailController*>(tab_->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->thread(), item<ZDAnnouncement>(*list, 0));
  EXPECT_EQ(detail->topic()->resourceId(), ZDForumTopic::announcementsTopic()->resourceId());
}

TEST_F(AnnouncementPages, AnEmptyListOfTheRunningGameStillMarksAllRead) {
  // Nothing is downloaded here, so the count of 3 is set by hand. With no announcement to supply a
  // date, the stored date has to stay at 1000 while the count still drops to zero.
  ZDAnnouncementService::sharedInstance()->setUnseenAnnouncementCount(3);
  ZuraDuzav::setLastAnnouncementDateForLocalUser(ns::Date(1000));
  push(ZDAnnouncementBrowserController::announcementBrowser());
  EXPECT_EQ(ZDAnnouncementService::unreadAnnouncements(), 0u);
  EXPECT_EQ(ZuraDuzav::lastAnnouncementDateForLocalUser().timeIntervalSince1970(), 1000);
}

TEST_F(AnnouncementPages, AnotherGamesListIsDownloadedAndMarksNothing) {
  downloadLocalAnnouncements();
  // The date is put back to an early, recognisable value after the download, so that any write by
  // the other game's list would show.
  ZuraDuzav::setLastAnnouncementDateForLocalUser(ns::Date(1000));
  inGame("77");
  auto list = ZDAnnouncementBrowserController::announcementBrowser();
  push(list);
  EXPECT_EQ(requestsTo("GET", "/client_applications/77/forums/announcements.xml").size(), 1u);
  EXPECT_EQ(list->getNumCellsInSection(0), 2) << "the stand-in's two announcements";
  EXPECT_EQ(ZDAnnouncementService::unreadAnnouncements(), 2u);
  EXPECT_EQ(ZuraDuzav::lastAnnouncementDateForLocalUser().timeIntervalSince1970(), 1000);
}

TEST_F(AnnouncementPages, TheDetailShowsTheFirstPostAsHeaderAndTheRestAsDiscussion) {
  // Of the three posts the first becomes the header text, which leaves two as rows. The subscribe
  // cell takes row 0, so the first reply "Great!" is found at row 1.
  auto detail = shownDetail(announcement(false, "88"), true,
                            postXml("1", "The cup final starts on Sunday.", "Maker") +
                                postXml("2", "Great!", "Bo") + postXml("3", "See you there", "Al"),
                            3);
  ASSERT_NE(detail->firstPost(), nullptr);
  EXPECT_EQ(detail->bodyLabel()->text(), "The cup final starts on Sunday.");
  EXPECT_EQ(detail->titleLabel()->text(), "Cup final");
  EXPECT_EQ(detail->getNumCellsInSection(0), 4) << "the subscribe cell, two replies and the load-more cell";
  EXPECT_EQ(item<ZDForumPost>(*detail, 1)->body(), "Great!");
  EXPECT_FALSE(detail->headerToolbarView()->isHidden());
  EXPECT_FALSE(detail->buyButton()->isHidden());
  EXPECT_GE(detail->detailWrapperView()->frame().size.height,
            ZDAnnouncementDetailController::kLeastDetailHeight);
  EXPECT_EQ(segmentsOf(*detail), "image;Close;");
  EXPECT_EQ(detail->navigationItem().rightBarButtonItem()->customView(), detail->segments());

  tapSegment(*detail, 0);
  auto* reply = dynamic_cast<ZDPostNewMessage*>(tab_->topViewController());
  ASSERT_NE(reply, nullptr) << "the first segment replies";
  EXPECT_EQ(reply->thread(), detail->thread());
  // Takes the reply form off again, so that the buy button is pressed with the detail on top.
  tab_->popViewControllerAnimated(false);

  detail->pressedBuy();
  auto* description = dynamic_cast<ZDApplicationDescriptionController*>(tab_->topViewController());
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->resourceId(), "88");
  EXPECT_EQ(description->appBannerPlacement(), std::optional<std::string>("announcementDetailBuy"));
}

TEST_F(AnnouncementPages, ALockedAnnouncementOffersNoDiscussionAndItsCloseDismisses) {
  // Locked and without a close button leaves no segment to show, so the control itself is absent
  // and the bar has no right item.
  auto locked = shownDetail(announcement(true, ""), false, postXml("1", "Closed for comments.", "Maker"), 1);
  EXPECT_EQ(segmentsOf(*locked), "none");
  EXPECT_EQ(locked->navigationItem().rightBarButtonItem(), nullptr);
  EXPECT_TRUE(locked->headerToolbarView()->isHidden());
  EXPECT_TRUE(locked->buyButton()->isHidden()) << "no linked game";
  EXPECT_EQ(locked->tableView().tableFooterView(), nullptr);
  EXPECT_EQ(locked->getNoDataFoundMessage(), "Discussion has been disabled for this announcement.");
  // The locked page hands out an empty-data controller of zero size, whereas an open announcement
  // returns none and gets the usual footer page instead.
  ns::Ref<ui::ViewController> empty = locked->getNoDataFoundViewController();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->view().frame(), ui::Rect{});
  tab_->popViewControllerAnimated(false);

  auto closing = shownDetail(announcement(true, ""), true, "", 0);
  EXPECT_EQ(segmentsOf(*closing), "Close;");
  tapSegment(*closing, 0);
  advance(1);
  EXPECT_TRUE(waitFor([] { return ZuraDuzav::getRootController() == nullptr; })) << "the dashboard closes";
}

TEST_F(AnnouncementPages, AnOpenAnnouncementWithoutRepliesSaysNoOneIsDiscussingIt) {
  // The only post is used up by the header, so the discussion counts as empty although the service
  // returned one post.
  auto detail = shownDetail(announcement(false, ""), false, postXml("1", "Hello", "Maker"), 1);
  EXPECT_EQ(detail->getNoDataFoundMessage(), "No one is discussing this announcement.");
  EXPECT_FALSE(detail->getNoDataFoundViewController());
  EXPECT_NE(detail->tableView().tableFooterView(), nullptr) << "the empty-data page";
  EXPECT_EQ(segmentsOf(*detail), "image;");
}

TEST_F(AnnouncementPages, TheDescriptionNamesTheGameAndThePlacementOnlyWhenGiven) {
  struct Case {
    std::optional<std::string> placement;
    std::optional<std::string> sent;
  };
  for (const Case& c :
       {Case{"announcementDetailBuy", "announcementDetailBuy"}, Case{std::nullopt, std::nullopt}}) {
    SCOPED_TRACE(c.placement.value_or("none"));
    // Without this the second case would read the first case's request at index 0, because both
    // use the same path.
    server_.clearRequests();
    auto page = ZDApplicationDescriptionController::applicationDescriptionForId("88", c.placement);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getAction(), "client_applications/88/application_descriptions.iphone");
    EXPECT_EQ(page->getParameters().has_value(), c.placement.has_value());
    push(page);
    EXPECT_EQ(page->title(), "Info");
    const std::string path = "/client_applications/88/application_descriptions.iphone";
    ASSERT_TRUE(waitFor([&] { return !requestsTo("GET", path).empty(); }));
    // Both sides are optional, so the second case checks that the parameter is missing altogether
    // and not merely sent empty.
    EXPECT_EQ(requestsTo("GET", path)[0].parameter("app_banner_placement"), c.sent);
    tab_->popViewControllerAnimated(false);
  }
}

TEST_F(AnnouncementPages, CaptureOfTheDetail) {
  // The returned page is not needed: the capture works on what is on screen. The long first post
  // makes the header wrap, and one reply fills the discussion.
  shownDetail(
      announcement(false, "88"), true,
      postXml("1", "The cup final starts on Sunday. Score from the edge of the box to win a golden ball.",
              "Maker") +
          postXml("2", "Great, I'll be there!", "Bo", "Free Kick"),
      2);
  capture("announcement_detail");
}

}  // namespace
}  // namespace forum_test
