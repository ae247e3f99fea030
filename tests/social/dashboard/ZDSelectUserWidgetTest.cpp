// The device-users widget against the loopback stand-in, before any sign-in: the list under its
// "Device Users" section (or bare), the widget's own loading cover, a tap passed to the delegate,
// rows that cannot be swiped when editing is disallowed, and a confirmed removal sent once,
// unsigned, without waiting for the answer; and one golden picture of the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/tables/ZDSelectUserWidget.h"
#include "social/services/account/ZDUserService.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::RoadFixture;

constexpr const char* kListPath = "/users/for_device.xml";
constexpr const char* kRemovePath = "/users/remove_from_device.xml";

const char* const kTwoUsers =
    "<?xml version=\"1.0\"?><resources>"
    "<user><id>11</id><name>Kim</name></user><user><id>12</id><name>Ola</name></user></resources>";

// Stands in for the user cell of the friends pages: shows the user's name.
class DeviceUserCell final : public ZDTableCellHelper {
 public:
  // Anything other than a user, null included, clears the label, so a reused cell cannot keep the
  // name it showed before.
  void onResourceChanged(ns::Object* resource) override {
    auto* user = dynamic_cast<ZDUser*>(resource);
    textLabel().setText(user != nullptr ? user->name() : "");
  }
};

// Acts as both the layout's owner and the widget's delegate, and keeps the picked names in order.
class PickedUsers final : public ns::Object, public ZDSelectUserWidgetDelegate {
 public:
  void selectUserWidget(ZDSelectUserWidget&, ZDUser& user) override { names.push_back(user.name()); }
  std::vector<std::string> names;
};

class ZDSelectUserWidgetTest : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    // Registers the test's cell under the name ZDUserCell, so the rows are built without the
    // friends pages. The registry is global, which is why TearDown takes the name out again.
    ui::ClassRegistry::registerClass<DeviceUserCell>("ZDUserCell", "UITableViewCell");
    // Clears any token left by an earlier test, so that the requests go out unsigned as they would
    // before a sign-in.
    ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
    ZDUserService::initializeService();
    picked_ = ns::make<PickedUsers>();
  }

  void TearDown() override {
    // A test that stops early can leave its sheet on screen, and the removal test counts the
    // visible sheets.
    for (const ns::Ref<ui::ActionSheet>& sheet : ui::ActionSheet::visibleSheets())
      sheet->dismissWithClickedButtonIndex(0, false);
    // The widget is released while the user service is still running, and the service is shut down
    // after it.
    widget_ = nullptr;
    ZDUserService::shutdownService();
    ui::InterfaceFiles::unregisterLayout("TestDeviceUsers");
    ui::ClassRegistry::unregisterClass("ZDUserCell");
    RoadFixture::TearDown();
  }

  // The widget as a layout places it, its delegate the test's recorder.
  ZDSelectUserWidget& placeWidget(bool hideHeader, bool disallowEdit) {
    // The widget is built through the interface loader, so hideHeader and disallowEdit arrive as
    // layout properties, the way a real page would set them, and not through setters.
    ui::InterfaceObjectLayout widget{"widget",
                                     "ZDSelectUserWidget",
                                     {{"frame", ns::Value(std::vector<ns::Value>{0, 0, 320, 300})},
                                      {"hideHeader", hideHeader},
                                      {"disallowEdit", disallowEdit}},
                                     {}};
    // The connection joins the widget's delegate outlet to the owner, which is the object passed
    // to instantiate below. Each call registers the layout again under the same name, with the new
    // flags.
    ui::InterfaceFiles::registerLayout("TestDeviceUsers",
                                       ui::InterfaceLayout{{widget}, {{"widget", "delegate", "owner"}}, {}});
    std::optional<std::vector<ns::Ref<ns::Object>>> objects =
        ui::InterfaceFiles::instantiate("TestDeviceUsers", picked_.get());
    EXPECT_TRUE(objects && objects->size() == 1u);
    // An object of another class turns into an empty reference here and fails the check below. A
    // second call in one test replaces the widget from the first.
    widget_ = objects && !objects->empty()
                  ? ns::Ref<ZDSelectUserWidget>(dynamic_cast<ZDSelectUserWidget*>(objects->front().get()))
                  : nullptr;
    EXPECT_TRUE(widget_);
    return *widget_;
  }

  bool waitForRows(ZDSelectUserController& page, int rows) {
    // The sections are missing until the first reply has been read, so they are checked before
    // section 0 is asked for its rows. When the rows do not arrive in time, the result is false
    // and the caller's assertion fails.
    return test_support::pumpMainRunLoopUntil(
        [&] { return page.sections() && !page.sections()->empty() && page.getNumCellsInSection(0) == rows; });
  }

  // Copies out the requests whose path matches exactly, in the order the server recorded them. The
  // server keeps requests for the whole test, so the results add up over several loads.
  std::vector<standin::RecordedRequest> requestsFor(const std::string& path) const {
    std::vector<standin::RecordedRequest> found;
    for (const standin::RecordedRequest& request : server_.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }

  ns::Ref<PickedUsers> picked_;
  ns::Ref<ZDSelectUserWidget> widget_;
};

TEST_F(ZDSelectUserWidgetTest, TheDeviceUsersStandUnderTheirSectionUnlessTheHeaderIsHidden) {
  for (bool hideHeader : {false, true}) {
    SCOPED_TRACE(hideHeader ? "header hidden" : "with header");
    standin::ScriptedReply reply;
    reply.path = kListPath;
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = kTwoUsers;
    // Holds back the reply so that the loading cover is still there to be examined after
    // reloadUserList returns.
    reply.delaySeconds = 0.2;
    server_.scriptReply(reply);
    ZDSelectUserWidget& widget = placeWidget(hideHeader, false);
    ZDSelectUserController* page = widget.widgetController();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->view().superview(), &widget);
    EXPECT_EQ(page->view().frame(), (ui::Rect{{0, 0}, {320, 300}}));

    widget.reloadUserList();
    // Keeps the cover alive past its removal, so its missing superview can be checked after the
    // rows have come in.
    ns::Ref<ui::View> cover(page->loadingView());
    ASSERT_TRUE(cover) << "the widget covers itself while it loads";
    EXPECT_EQ(cover->superview(), &page->view());
    EXPECT_EQ(cover->backgroundColour().alpha, 0.75);
    ASSERT_TRUE(waitForRows(*page, 2));
    EXPECT_EQ(page->loadingView(), nullptr);
    EXPECT_EQ(cover->superview(), nullptr);

    const ZDTableSectionDescription& section = *page->sections()->front();
    ns::Ref<ui::View> header = page->tableViewViewForHeaderInSection(page->tableView(), 0);
    if (hideHeader) {
      EXPECT_FALSE(section.title().has_value());
      EXPECT_FALSE(header);
    } else {
      EXPECT_EQ(section.title(), std::optional<std::string>("Device Users"));
      ASSERT_TRUE(header);
      auto* label = dynamic_cast<ui::Label*>(header->viewWithTag(1));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), "Device Users");
      // Taken only in the pass with the header, once the rows are in and the cover is gone, so the
      // picture does not depend on the reply's timing.
      ui_test::expectGolden(widget, "zd_select_user_widget");
    }
    // Row 1 is the second user of the reply, which shows that rows keep the server's order.
    auto* cell = dynamic_cast<DeviceUserCell*>(page->tableView().cellForRowAtIndexPath(ui::IndexPath{0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel().text(), "Ola");
    // Calls the table's handler directly in place of a real tap. Each of the two passes picks the
    // same row, so the delegate ends up with the name twice.
    page->tableViewDidSelectRowAtIndexPath(page->tableView(), ui::IndexPath{0, 1});
  }
  EXPECT_EQ(picked_->names, (std::vector<std::string>{"Ola", "Ola"}));
  const std::vector<standin::RecordedRequest> lists = requestsFor(kListPath);
  ASSERT_EQ(lists.size(), 2u);
  // No oauth_token means the request is unsigned; the device is told apart by udid, which must be
  // present.
  EXPECT_EQ(lists[0].parameter("oauth_token"), std::nullopt);
  EXPECT_TRUE(lists[0].parameter("udid").has_value());
}

TEST_F(ZDSelectUserWidgetTest, RowsCannotBeSwipedAwayWhenEditingIsDisallowed) {
  for (bool disallowEdit : {false, true}) {
    ZDSelectUserWidget& widget = placeWidget(false, disallowEdit);
    auto kim = ns::make<ZDUser>();
    kim->setResourceId(std::string("11"));
    // Hands the widget its users directly, so this test scripts no reply and has no loading to
    // wait for.
    widget.setUserResources({kim});
    ZDSelectUserController& page = *widget.widgetController();
    ASSERT_EQ(page.getNumCellsInSection(0), 1);
    EXPECT_EQ(page.tableViewCanEditRowAtIndexPath(page.tableView(), ui::IndexPath{0, 0}), !disallowEdit)
        << (disallowEdit ? "editing disallowed" : "editing allowed");
  }
}

TEST_F(ZDSelectUserWidgetTest, AConfirmedRemovalSendsOneUnsignedGetAndWaitsForNothing) {
  script("GET", kListPath, 200, kTwoUsers);
  standin::ScriptedReply slow;
  slow.path = kRemovePath;
  slow.headers = {{"Content-Type", "application/xml"}};
  slow.body = "<?xml version=\"1.0\"?><resources/>";
  // The answer is slower than the checks that follow the button press, so a row that went only
  // after the answer would still be counted there.
  slow.delaySeconds = 0.3;
  server_.scriptReply(slow);
  ZDSelectUserWidget& widget = placeWidget(false, false);
  ZDSelectUserController& page = *widget.widgetController();
  widget.reloadUserList();
  ASSERT_TRUE(waitForRows(page, 2));

  // Asking for the deletion removes nothing yet; it only brings up the confirming sheet.
  page.tableViewCommitEditingStyle(page.tableView(), ui::TableViewCellEditingStyle::Delete,
                                   ui::IndexPath{0, 0});
  ASSERT_EQ(ui::ActionSheet::visibleSheets().size(), 1u);
  // Holds the sheet while its own button is pressed, since the press may dismiss it.
  ns::Ref<ui::ActionSheet> sheet = ui::ActionSheet::visibleSheets().front();
  EXPECT_EQ(
      sheet->title(),
      "You are about to remove Kim from this device. If Kim is not secured then the account will be lost!");
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "Cancel");
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), "Remove");
  ASSERT_TRUE(sheet->pressButtonWithTitle("Remove"));
  EXPECT_EQ(page.getNumCellsInSection(0), 1) << "the row goes at once";
  EXPECT_EQ(page.loadingView(), nullptr) << "nothing covers the list while the removal is out";

  // Waits for the request to reach the server, then runs the loop a little longer so that a
  // second, unwanted removal would have time to show up in the count.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsFor(kRemovePath).empty(); }));
  pumpFor(0.2);
  const std::vector<standin::RecordedRequest> removals = requestsFor(kRemovePath);
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_EQ(removals[0].method, "GET");
  EXPECT_EQ(removals[0].parameter("oauth_token"), std::nullopt);
  // The removal names the user by id and the device by the same udid as the list request, and
  // carries no other parameters of its own.
  EXPECT_EQ(
      road_test::ownParameters(removals[0]),
      (standin::NameValueList{{"user_id", "11"}, {"udid", *requestsFor(kListPath)[0].parameter("udid")}}));
  EXPECT_EQ(page.getNumCellsInSection(0), 1);
}

}  // namespace
