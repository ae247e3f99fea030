// Table pages against the loopback stand-in: loading more a page at a time (25 of 60), a failed
// page, the empty-data page, a page that waits to be told to load, a header resource, a
// one-resource page, a reply for a page that has left its stack, and the load-more cell counting
// whatever numbers a reply gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tables/ZDEmptyDataSetController.h"
#include "social/dashboard/tables/ZDTableSequenceControllerLoadMoreCell.h"
#include "social/dashboard/tables/ZDTableSingleControllerHelper.h"
#include "tests/social/dashboard/ZDTableTestPages.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::RoadFixture;
using table_test::UsersPage;
using table_test::usersReply;

// Drives table pages through whole loads against the loopback server. A test queues replies with
// script(), builds a page bound to service_, and calls show(), which makes it the root of stack_
// and starts its first load. The test then pumps the main run loop until rows, an alert or the
// empty-data page appear, since replies arrive there and not inside the call that asked. What the
// server was sent is read back through pagesAsked(), and texts are read from the real cell. The
// page must stay on stack_ for its reply to be taken, so a test that clears or replaces stack_
// cuts off the page shown before.
class ZDTablePages : public RoadFixture {
 protected:
  // The fixture comes up first, then the cell names are registered, because a page looks its cells
  // up by name as soon as rows arrive. The call log is one vector for the whole process, so it is
  // emptied here or it would still hold the calls of the test before.
  void SetUp() override {
    RoadFixture::SetUp();
    table_test::registerCells();
    table_test::cellCalls().clear();
  }

  void TearDown() override {
    // Visible alerts belong to the process and not to a page. One left open would satisfy the next
    // test's wait for an alert before its own had been shown.
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
      alert->dismissWithClickedButtonIndex(0, false);
    // The stack goes before the fixture is torn down, since the pages it may still hold have just
    // a raw pointer to service_.
    stack_ = nullptr;
    RoadFixture::TearDown();
  }

  // Shows the page as the root of a page stack.
  void show(ui::ViewController& page) {
    // Assigning here lets go of the stack of an earlier call, so in a loop the previous page is
    // off its stack once the next one is shown.
    stack_ = ZDNavigationController::navigationControllerWithRoot(ns::Ref<ui::ViewController>(&page));
    // The test makes the appearance calls itself, in UIKit's order: the view is loaded, then told
    // that it will appear, then that it has. The first request is out by the time these return.
    page.view();
    page.viewWillAppear(false);
    page.viewDidAppear(false);
  }

  // The page numbers asked of the stand-in for "/users.xml", in order.
  std::vector<std::string> pagesAsked() const {
    // Repeats are kept, so a page asked for again after a failure shows up twice, as in {"1", "2",
    // "2"}. A request with no "page" parameter adds nothing.
    std::vector<std::string> pages;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path != "/users.xml") continue;
      for (const auto& [name, value] : request.parameters) {
        if (name == "page") pages.push_back(value);
      }
    }
    return pages;
  }

  bool waitForRows(UsersPage& page, int rows) {
    // sections() is unset until a reply has been turned into sections, so it is tested before rows
    // are counted. The count takes in the load-more cell: 25 users make 26 rows. It must match
    // exactly, and a false return means the wait ran out.
    return test_support::pumpMainRunLoopUntil(
        [&] { return page.sections() && !page.sections()->empty() && page.getNumCellsInSection(0) == rows; });
  }

  // The load-more cell, scrolled into view, with its two labels' texts.
  static std::pair<std::string, std::string> loadMoreTexts(UsersPage& page) {
    ui::TableView& table = page.tableView();
    const ui::IndexPath last{0, table.numberOfRowsInSection(0) - 1};
    // As in UIKit, the table hands out cells just for rows on screen, and the last of 26 or more
    // rows is below the fold until it is scrolled to.
    table.scrollToRowAtIndexPath(last, ui::TableViewScrollPosition::Bottom, false);
    auto* cell = dynamic_cast<ZDTableSequenceControllerLoadMoreCell*>(table.cellForRowAtIndexPath(last));
    // A text in place of a crash: the caller's comparison then fails and prints what was found
    // instead of the cell.
    if (cell == nullptr) return {"no load-more cell", ""};
    auto* main = dynamic_cast<ui::Label*>(cell->viewWithTag(2));
    auto* second = dynamic_cast<ui::Label*>(cell->viewWithTag(3));
    return {main ? main->text() : "", second ? second->text() : ""};
  }

  static void tapLoadMore(UsersPage& page) {
    ui::TableView& table = page.tableView();
    // The tap is the table's selection callback called directly on the last row, which is where
    // the trailing cell sits, so nothing has to be scrolled into view first.
    page.tableViewDidSelectRowAtIndexPath(table, ui::IndexPath{0, table.numberOfRowsInSection(0) - 1});
  }

  ns::Ref<UsersPage> pageOnServer() {
    auto page = ns::make<UsersPage>();
    // With a service set, the page sends real requests and lets its base class decide whether a
    // reply may still be delivered. Without one it just records what it would have asked.
    page->service = service_.get();
    return page;
  }

  ns::Ref<ZDNavigationController> stack_;
};

TEST_F(ZDTablePages, LoadMoreOffersThePagesLeftAndCountsWhatIsShown) {
  // Replies to the same path are used up in the order they are queued: users 1 to 25, 26 to 50 and
  // 51 to 60, with a header saying page 1, 2 and 3 of 3.
  script("GET", "/users.xml", 200, usersReply(1, 25, 1, 25, 3, 60));
  script("GET", "/users.xml", 200, usersReply(26, 25, 2, 25, 3, 60));
  script("GET", "/users.xml", 200, usersReply(51, 10, 3, 25, 3, 60));
  auto page = pageOnServer();
  show(*page);
  ASSERT_TRUE(waitForRows(*page, 26));
  EXPECT_EQ(page->sections()->back()->trailingCellName(),
            std::optional<std::string>("TableSequenceControllerLoadMore"));
  // After page 1, 60 - 25 = 35 users are left, but the offer is one page of 25.
  EXPECT_EQ(loadMoreTexts(*page),
            std::make_pair(std::string("Load 25 More"), std::string("Showing 25 of 60")));

  tapLoadMore(*page);
  // A second tap while the page loads sends nothing.
  tapLoadMore(*page);
  ASSERT_TRUE(waitForRows(*page, 51));
  // Now 60 - 50 = 10 are left, less than a page, so the offer drops to 10.
  EXPECT_EQ(loadMoreTexts(*page),
            std::make_pair(std::string("Load 10 More"), std::string("Showing 50 of 60")));

  tapLoadMore(*page);
  ASSERT_TRUE(waitForRows(*page, 61));
  EXPECT_EQ(loadMoreTexts(*page),
            std::make_pair(std::string("No More To Load"), std::string("Showing 60 of 60")));
  EXPECT_EQ(page->tableView().numberOfRowsInSection(0), 61);
  // With page 3 of 3 shown, a tap must send nothing. The pause gives a stray request time to reach
  // the server before its list is read.
  tapLoadMore(*page);
  pumpFor(0.2);
  // One "2" also proves that the double tap above sent a single request.
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(assertions_.empty());
}

TEST_F(ZDTablePages, LoadMoreCountsAnyNumbersAReplyGivesWithoutOverflow) {
  struct Case {
    unsigned page, perPage, pages, total;
    const char* offer;
    const char* showing;
  };
  // Rows four and five are chosen so that 32-bit arithmetic would show. 65536 * 65536 is 2^32,
  // which wraps to 0, yet 100 is expected. 2 * 4294967295 wraps to 4294967294, one short of the
  // total expected. The last row has page 0, so nothing counts as shown and a full page is on
  // offer.
  const Case cases[] = {
      {1, 25, 3, 60, "Load 25 More", "Showing 25 of 60"},
      {2, 25, 3, 60, "Load 10 More", "Showing 50 of 60"},
      {3, 25, 3, 60, "No More To Load", "Showing 60 of 60"},
      // More asked for than there is: no more is shown than the total.
      {65536, 65536, 100000, 100, "Load 65536 More", "Showing 100 of 100"},
      {2, 4294967295u, 3, 4294967295u, "Load 0 More", "Showing 4294967295 of 4294967295"},
      {0, 4294967295u, 4294967295u, 4294967295u, "Load 4294967295 More", "Showing 0 of 4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer) + " / " + c.showing);
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("TableSequenceControllerLoadMore");
    auto* cell = dynamic_cast<ZDTableSequenceControllerLoadMoreCell*>(loaded.get());
    ASSERT_NE(cell, nullptr);
    // The series holds a single user whatever the header says, so the texts can match just when
    // the cell counts from the header's numbers and not from the items.
    ns::Ref<ZDPaginatedSeries> page = table_test::usersSeries(1, 1);
    table_test::setHeader(*page, c.page, c.perPage, c.pages, c.total);
    // The cell's resource is the whole section, not a user: it reaches the header through the
    // section's page.
    cell->changeResource(ZDTableSectionDescription::sectionWithTitle(std::nullopt, page));
    EXPECT_EQ(dynamic_cast<ui::Label*>(cell->viewWithTag(2))->text(), c.offer);
    EXPECT_EQ(dynamic_cast<ui::Label*>(cell->viewWithTag(3))->text(), c.showing);
  }
}

TEST_F(ZDTablePages, AFailedPageAlertsKeepsTheRowsAndIsAskedForAgain) {
  script("GET", "/users.xml", 200, usersReply(1, 25, 1, 25, 3, 60));
  script("GET", "/users.xml", 500, "<errors/>");
  script("GET", "/users.xml", 200, usersReply(26, 25, 2, 25, 3, 60));
  auto page = pageOnServer();
  show(*page);
  ASSERT_TRUE(waitForRows(*page, 26));

  tapLoadMore(*page);
  // The wait is for the alert because a failed page leaves the row count as it was, which gives
  // waitForRows nothing to see.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([] { return !ui::AlertView::visibleAlerts().empty(); }));
  // Holding a reference keeps the alert alive while its button is pressed.
  ns::Ref<ui::AlertView> alert = ui::AlertView::visibleAlerts().back();
  EXPECT_EQ(alert->title(), "");
  EXPECT_EQ(alert->message(), "ZuraDuzav was unable to load more items. Please try again");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ok");
  EXPECT_TRUE(alert->pressButton(0));
  EXPECT_EQ(page->getNumCellsInSection(0), 26);
  // The loading flag has to be cleared on failure too. Taps are ignored while a page loads, so a
  // flag left set would make the retry below do nothing.
  EXPECT_FALSE(page->isLoadingNextPage());
  EXPECT_EQ(loadMoreTexts(*page),
            std::make_pair(std::string("Load 25 More"), std::string("Showing 25 of 60")));

  tapLoadMore(*page);
  ASSERT_TRUE(waitForRows(*page, 51));
  // The retry asks for page 2 again: the failure did not move the page count on.
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "2"}));
}

TEST_F(ZDTablePages, AForeignTrailingCellOnPagedDataFailsThePaginationAssertion) {
  script("GET", "/users.xml", 200, usersReply(1, 25, 1, 25, 3, 60));
  auto page = pageOnServer();
  // UsersPage puts this name on its last section in onSectionsCreated, so the trailing place is
  // already taken when pagination wants it for the load-more cell.
  page->foreignTrailingCell = "TestUser";
  show(*page);
  ASSERT_TRUE(waitForRows(*page, 26));
  EXPECT_EQ(
      assertions_,
      (std::vector<std::string>{"Pagination requires the trailing cell of the desired section be empty"}));
  // The foreign cell keeps its place, and it is the 26th row waited for above.
  EXPECT_EQ(page->sections()->back()->trailingCellName(), std::optional<std::string>("TestUser"));
}

TEST_F(ZDTablePages, AnEmptyFirstLoadShowsTheEmptyDataPageUntilDataArrives) {
  // Both replies leave out the pagination header, so no load-more cell is added and three users
  // later make exactly 3 rows.
  script("GET", "/users.xml", 200, usersReply(1, 0));
  script("GET", "/users.xml", 200, usersReply(1, 3));
  auto page = pageOnServer();
  show(*page);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->emptyDataPage() != nullptr; }));
  auto* empty = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->message(), "No friends yet");
  // The empty-data page is shown as the table's footer, and it is the controller's own view,
  // compared by address. Its width has to match the table's.
  EXPECT_EQ(page->tableView().tableFooterView(), &empty->view());
  EXPECT_EQ(page->tableView().tableFooterView()->frame().size.width, page->tableView().frame().size.width);

  page->reloadDataFromServer();
  ASSERT_TRUE(waitForRows(*page, 3));
  // Page and footer are both checked, since a footer left behind would sit under the new rows.
  EXPECT_EQ(page->emptyDataPage(), nullptr);
  EXPECT_EQ(page->tableView().tableFooterView(), nullptr);
}

TEST_F(ZDTablePages, APageThatWaitsToBeToldShowsItsMessageAndAsksNothing) {
  auto page = pageOnServer();
  page->autoLoad = false;
  show(*page);
  pumpFor(0.2);
  auto* empty = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->message(), "Tap search to look for friends");
  // requests is filled before anything is sent, so this catches a load that was started, while
  // pagesAsked() catches one that reached the server.
  EXPECT_TRUE(page->requests.empty());
  EXPECT_TRUE(pagesAsked().empty());
}

TEST_F(ZDTablePages, AHeaderResourceIsTakenFromPageOneAndASectionItEmptiesGoes) {
  script("GET", "/users.xml", 200, usersReply(1, 3, 1, 25, 1, 3));
  auto page = pageOnServer();
  page->headerResource = true;
  show(*page);
  ASSERT_TRUE(waitForRows(*page, 3));  // two users and the load-more cell
  EXPECT_EQ(page->headerResources, (std::vector<std::string>{"User 1"}));
  // The first user is taken out of the series and not merely hidden: row 0 and the series' object
  // 0 are the same object, User 2.
  EXPECT_EQ(page->getResourceAtIndexPath(ui::IndexPath{0, 0}).get(),
            page->sections()->front()->page()->objectAtIndex(0).get());
  EXPECT_EQ(table_test::nameOf(page->getResourceAtIndexPath(ui::IndexPath{0, 0}).get()), "User 2");

  script("GET", "/users.xml", 200, usersReply(7, 1, 1, 25, 1, 1));
  auto alone = pageOnServer();
  alone->headerResource = true;
  // The page joins the existing stack, because it needs a navigation controller for its reply to
  // be accepted.
  stack_->pushViewController(alone, false);
  alone->view();
  alone->viewWillAppear(false);
  alone->viewDidAppear(false);
  // No rows will ever come here, as the one user becomes the header resource, so the wait is on
  // that callback.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !alone->headerResources.empty(); }));
  EXPECT_EQ(alone->headerResources, (std::vector<std::string>{"User 7"}));
  // A section left with no users is dropped, and with it the whole list, which brings up the
  // empty-data page.
  EXPECT_FALSE(alone->sections().has_value());
  EXPECT_NE(dynamic_cast<ZDEmptyDataSetController*>(alone->emptyDataPage()), nullptr);
}

TEST_F(ZDTablePages, AReplyForAPageThatLeftItsStackIsDropped) {
  // The reply is built by hand because it needs a delay: 0.3 seconds in which the page can be
  // taken off its stack.
  standin::ScriptedReply slow;
  slow.path = "/users.xml";
  slow.headers = {{"Content-Type", "application/xml"}};
  slow.body = usersReply(1, 3);
  slow.delaySeconds = 0.3;
  server_.scriptReply(slow);
  auto page = pageOnServer();
  show(*page);
  ASSERT_EQ(page->requests.size(), 1u);
  // The local reference keeps the page alive, so what is tested is a living page without a
  // navigation controller, not a destroyed one.
  stack_ = nullptr;
  ASSERT_EQ(page->navigationController(), nullptr);
  // The server must have seen the request first, or the missing sections would prove nothing. The
  // 0.5 second pause then outlasts the 0.3 second delay.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return server_.requests().size() == 1; }));
  pumpFor(0.5);
  EXPECT_FALSE(page->sections().has_value());
}

// A page of one user, shown as a section of its name and its motto.
class UserProfilePage final : public ZDTableSingleControllerHelper {
 public:
  // Not owned and used without a null test, so it must be set before the page is shown.
  ZDService* service = nullptr;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override {
    service->getAction("users/" + resourceId().value_or("") + ".xml", ZDService::Parameters(), onSuccess,
                       onFailure, 0, nullptr);
  }
  Sections tableSectionDescriptionsForResource(ns::Object& resource) override {
    auto rows = ZDPaginatedSeries::paginatedSeries();
    // Each row names its own cell, and both are given the same user, so one resource can fill
    // several differently built rows.
    rows->addObject(
        ZDTableSectionCellDescription::cellController("TestUser", ns::Ref<ns::Object>(&resource)));
    rows->addObject(
        ZDTableSectionCellDescription::cellController("TestFixedUser", ns::Ref<ns::Object>(&resource)));
    return {ZDTableSectionDescription::sectionWithTitle("Profile", rows)};
  }
  std::string getNoDataFoundMessage() override { return "No such player"; }
};

TEST_F(ZDTablePages, AOneResourcePageShowsItsSectionsOrTheEmptyDataPage) {
  script("GET", "/users/7.xml", 200, usersReply(7, 1));
  script("GET", "/users/8.xml", 200, usersReply(1, 0));
  // Id 7 is answered with one user and id 8 with none, so the same page class is taken down both
  // paths.
  for (const char* id : {"7", "8"}) {
    SCOPED_TRACE(id);
    auto page = ns::make<UserProfilePage>();
    page->service = service_.get();
    page->setResourceId(std::string(id));
    show(*page);
    // Waiting for either outcome lets a wrong one fail at once in the checks below, and not by
    // running out of time.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
        [&] { return page->sections().has_value() || page->emptyDataPage() != nullptr; }));
    if (std::string(id) == "7") {
      ASSERT_EQ(page->tableView().numberOfRowsInSection(0), 2);
      auto* cell = dynamic_cast<table_test::FixedUserCell*>(
          page->tableView().cellForRowAtIndexPath(ui::IndexPath{0, 1}));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(table_test::nameOf(cell->resource()), "User 7");
    } else {
      EXPECT_FALSE(page->sections().has_value());
      auto* empty = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
      ASSERT_NE(empty, nullptr);
      EXPECT_EQ(empty->message(), "No such player");
    }
  }
}

}  // namespace
