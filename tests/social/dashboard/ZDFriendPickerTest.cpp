// The friend picker against the loopback stand-in: where it is launched (offline, without a
// dashboard, in a popover on a large screen), what it asks for, its error screens and its failure
// page; and the leading cell's comparison icons, which read the local user. Choosing a user row is
// tested with the dashboard pages' user cell (tests/social/session).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/drawing/DecodedImage.h"
#include "platform/ui/drawing/PngEncoder.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/Window.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/dashboard/pages/ZDFriendPickerController.h"
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"
#include "social/dashboard/tables/ZDEmptyDataSetController.h"
#include "social/dashboard/tables/ZDPlainTableHeaderController.h"
#include "tests/social/services/ZDRoadFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

// Only the popover test answers with this list. It checks no name or id from it, so the two users
// can change freely as long as the XML still parses.
constexpr const char* kTwoFriends =
    "<resources><user><id>12</id><name>Ann</name></user><user><id>13</id><name>Bo</name></user></resources>";

// The launcher: a page that hears what the picker chose.
class LaunchingPage final : public ui::ViewController, public ZDFriendPickerDelegate {
 public:
  // A user without an id is recorded as an empty string, so the choice still adds an entry.
  void pickerFinishedWithSelectedUser(ZDUser& user) override { chosen.push_back(user.resourceId().value_or("")); }
  void pickerCancelled() override { ++cancelled; }

  std::vector<std::string> chosen;
  int cancelled = 0;
};

class ZDFriendPicker : public road_test::RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    window_->makeKeyAndVisible();
    // The pickers made, for the checks that cannot reach them through the dashboard.
    ZDControllerLoader::registerController("ZDFriendPickerController", [this] {
      auto picker = ns::make<ZDFriendPickerController>();
      // Held weakly, so the fixture does not keep a dismissed picker alive; the returned reference
      // is what hands over ownership. With several launches this points at the latest picker made.
      made_ = picker;
      return ns::Ref<ui::ViewController>(picker);
    });
  }
  void TearDown() override {
    // Error screens and the screen size are global state. A test that stops at a failed ASSERT
    // while its picker is up would otherwise leave error screens off, or the large screen in
    // place, for the next test.
    ZuraDuzav::allowErrorScreens(true);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20);
    RoadFixture::TearDown();
  }

  // Both conditions are set together, reachability and a finished bootstrap. The offline test and
  // the leading cell test leave this call out.
  static void goOnline() {
    setReachable(true);
    ZuraDuzav::setSuccessfullyBootstrapped(true);
  }

  // The picker at the root of the dashboard's content or of the root's modal page, or null.
  static ZDFriendPickerController* shownPicker() {
    ZDRootControllerBase* root = ZuraDuzav::getRootController();
    if (root == nullptr) return nullptr;
    // The content is searched before the modal page. An absent page is null, the cast of null is
    // null, and the loop moves on. The front of the stack is examined, not the top, so a picker is
    // still found when another page has been pushed over it.
    for (ui::ViewController* shown : {root->contentController(), root->modalViewController()}) {
      auto* stack = dynamic_cast<ui::NavigationController*>(shown);
      if (stack == nullptr || stack->viewControllers().empty()) continue;
      if (auto* picker = dynamic_cast<ZDFriendPickerController*>(stack->viewControllers().front().get())) {
        return picker;
      }
    }
    return nullptr;
  }

  // The requests the stand-in recorded for the friends list.
  std::vector<standin::RecordedRequest> friendRequests() const {
    // Returns copies in the order recorded. Matching is on the path alone, so requests with
    // different parameters all count.
    std::vector<standin::RecordedRequest> found;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path == "/users.xml") found.push_back(request);
    }
    return found;
  }
  // The count is a running total for the test, not the number since the last launch. A second
  // launch has to wait for 2; waiting for 1 would succeed at once on the old request.
  bool waitForFriendRequests(size_t count) {
    return test_support::pumpMainRunLoopUntil([&] { return friendRequests().size() >= count; });
  }

  // A square PNG in the fixture's bundle.
  void writeImage(const std::string& name, int side) const {
    ui::DecodedImage pixels;
    pixels.width = side;
    pixels.height = side;
    // Four bytes per pixel, all set to 200: side 50 gives 50 * 50 * 4 = 10000 bytes. The cast
    // comes first so that the whole product is computed as size_t.
    pixels.rgba.assign(static_cast<size_t>(side) * side * 4, 200);
    const std::optional<ns::Data> png = ui::encodePng(pixels);
    // A failed ASSERT leaves this helper but not the test that called it; the test is marked as
    // failed and runs on without the image.
    ASSERT_TRUE(png.has_value());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a cell can load it.
    std::ofstream(folder_ / "bundle" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
  }

  ns::Ref<ui::Window> window_ = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
  ns::Ref<LaunchingPage> launcher_ = ns::make<LaunchingPage>();
  ns::Weak<ZDFriendPickerController> made_;
};

TEST_F(ZDFriendPicker, LaunchedOfflineNothingHappens) {
  ZDFriendPickerController::launchPickerWithDelegate(launcher_.get());
  // Gives a late request or page time to turn up; checked straight after the launch, the absences
  // below would prove little.
  pumpFor(0.2);
  EXPECT_EQ(ZuraDuzav::getRootController(), nullptr);
  EXPECT_TRUE(friendRequests().empty());
  EXPECT_TRUE(ZuraDuzav::areErrorScreensAllowed());
}

TEST_F(ZDFriendPicker, WithoutADashboardItBecomesTheRootsPageAndAnEmptyApplicationIdListsEveryFollowedUser) {
  goOnline();
  struct Case {
    const char* applicationId;
    bool scoped;
  };
  // Requests pile up on the server across both cases, so the expected total is 1 in the first
  // round and 2 in the second.
  size_t asked = 0;
  for (const Case& c : {Case{"", false}, Case{"42", true}}) {
    SCOPED_TRACE(c.applicationId);
    script("GET", "/users.xml", 200, "<resources></resources>");
    ZDFriendPickerController::launchPickerWithDelegate(launcher_.get(), "Challenge whom?", c.applicationId);
    ZDFriendPickerController* picker = shownPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "Select Friend");
    ASSERT_NE(picker->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_EQ(picker->navigationItem().rightBarButtonItem()->systemItem(), ui::BarButtonSystemItem::Cancel);
    EXPECT_FALSE(ZuraDuzav::areErrorScreensAllowed()) << "off while the picker shows";
    ASSERT_TRUE(waitForFriendRequests(++asked));
    const standin::RecordedRequest request = friendRequests().back();
    const bool scoped = std::find(request.parameters.begin(), request.parameters.end(),
                                  std::pair<std::string, std::string>{"with_client_application", "42"}) !=
                        request.parameters.end();
    EXPECT_EQ(scoped, c.scoped) << request.target;
    // Looks for the parameter under any value. An empty id sent as "with_client_application="
    // would slip past the exact match with "42" above, but is caught here.
    bool anyScope = false;
    for (const auto& [name, value] : request.parameters) anyScope = anyScope || name == "with_client_application";
    EXPECT_EQ(anyScope, c.scoped) << request.target;
    // The empty-data page appears after the answer has been handled, so it has to be waited for
    // even though the request has already arrived.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return picker->emptyDataPage() != nullptr; }));
    // No "ImportFriends" page yet: the empty-data page stands in.
    auto* empty = dynamic_cast<ZDEmptyDataSetController*>(picker->emptyDataPage());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), "There are no friends.");
    auto* header = dynamic_cast<ZDPlainTableHeaderController*>(picker->tableHeaderController());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->headerLabel(), nullptr);
    EXPECT_EQ(header->headerLabel()->text(), "Challenge whom?");

    picker->navigationItem().rightBarButtonItem()->sendAction();
    EXPECT_EQ(launcher_->cancelled, 1);
    EXPECT_TRUE(ZuraDuzav::areErrorScreensAllowed());
    // The root goes away on a later turn of the run loop. Without this wait the next round could
    // find the old picker in shownPicker().
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::getRootController() == nullptr; }));
    // The launcher is shared by both rounds, and each expects exactly one cancellation.
    launcher_->cancelled = 0;
  }
}

TEST_F(ZDFriendPicker, AFailedDownloadPushesADeadEndPageWhoseCloseButtonCancels) {
  goOnline();
  script("GET", "/users.xml", 500, "<error/>");
  ZDFriendPickerController::launchPickerWithDelegate(launcher_.get());
  ZDFriendPickerController* picker = shownPicker();
  ASSERT_NE(picker, nullptr);
  ui::NavigationController* stack = picker->navigationController();
  ASSERT_NE(stack, nullptr);
  // Two pages means the picker at the bottom and the failure page on top of it.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return stack->viewControllers().size() == 2; }));
  // Keeps running after the failure page is up, so that a second error page arriving late would
  // raise the count to 3.
  pumpFor(0.6);
  EXPECT_EQ(stack->viewControllers().size(), 2u) << "the client's own error page stays away";
  auto* page = dynamic_cast<ZDDeadEndErrorController*>(stack->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->message(), "Unable to download your friends list.");
  ui::BarButtonItem* close = page->navigationItem().rightBarButtonItem();
  ASSERT_NE(close, nullptr);
  close->sendAction();
  EXPECT_EQ(launcher_->cancelled, 1);
  EXPECT_TRUE(ZuraDuzav::areErrorScreensAllowed());
}

TEST_F(ZDFriendPicker, OnALargeScreenAPopoverAtTheLaunchersRightButtonThatComesBackWhenDismissedFromOutside) {
  goOnline();
  // Has to come before the launch, which picks the popover on a screen of this size; TearDown puts
  // the small one back.
  ui::Screen::mainScreen().configure(ui::Size{1024, 768}, 1.0, 20);
  window_->setFrame(ui::Rect::make(0, 0, 1024, 768));
  auto pick = ns::make<ui::BarButtonItem>("Pick", ui::BarButtonItemStyle::Bordered);
  launcher_->navigationItem().setRightBarButtonItem(pick);
  auto host = ZDNavigationController::navigationControllerWithRoot(launcher_);
  ZuraDuzav::presentRootControllerWithModal(host);
  ASSERT_NE(ZuraDuzav::getRootController(), nullptr);
  // Layout gives the bar button its view, which the position check below measures against.
  window_->layoutIfNeeded();
  ASSERT_NE(pick->view(), nullptr);
  // The launcher turns its button off while the picker is up.
  pick->setEnabled(false);
  script("GET", "/users.xml", 200, kTwoFriends);
  ZDFriendPickerController::launchPickerWithDelegate(launcher_.get());
  EXPECT_EQ(ZuraDuzav::getRootController()->modalViewController(), nullptr);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !friendRequests().empty(); }));
  EXPECT_EQ(ZuraDuzav::getRootController()->contentController(), host.get()) << "the dashboard stays";
  // The strong reference keeps the picker alive past the dismissal, so its popover can still be
  // queried afterwards.
  ns::Ref<ZDFriendPickerController> picker = made_.lock();
  ASSERT_TRUE(picker);
  ui::PopoverController* popover = picker->owningPopoverController();
  ASSERT_NE(popover, nullptr);
  EXPECT_TRUE(popover->isPopoverVisible());
  EXPECT_EQ(picker->navigationItem().rightBarButtonItem(), nullptr) << "no close button in a popover";
  EXPECT_EQ(popover->delegate(), picker.get());
  // Both rectangles are converted to the same coordinate space; their own bounds could not be
  // compared with each other.
  const ui::Rect anchor = pick->view()->convertRectToView(pick->view()->bounds(), nullptr);
  const ui::Rect panel = popover->panel()->convertRectToView(popover->panel()->bounds(), nullptr);
  EXPECT_GE(panel.origin.y, anchor.maxY()) << "below the launcher's button";
  EXPECT_FALSE(ZuraDuzav::areErrorScreensAllowed());

  // A touch outside is not a cancellation: the button is enabled again and error screens return,
  // but the launcher hears nothing.
  popover->touchedOutside();
  EXPECT_TRUE(pick->isEnabled());
  EXPECT_EQ(picker->owningPopoverController(), nullptr);
  EXPECT_TRUE(ZuraDuzav::areErrorScreensAllowed()) << "the picker is gone: error screens come back";
  EXPECT_EQ(launcher_->cancelled, 0);
}

TEST_F(ZDFriendPicker, LeadingCellComparesTheLocalPlayerWithAnotherUser) {
  // The different sizes reveal which default image was chosen: 50 for the local player, 40 for
  // anybody else.
  writeImage("ZDProfileIconDefaultSelf.png", 50);
  writeImage("ZDProfileIconDefault.png", 40);
  auto me = ns::make<ZDUser>();
  me->setResourceId("7");
  me->changeProfilePictureUrl("http://127.0.0.1:1/me.png", true, false, false);
  ZuraDuzav::setLocalUser(me);
  // A separate object with the same id and no picture of its own. The cell must recognise the
  // local user by id, not by pointer, and take the picture from the user set above.
  auto sameAsMe = ns::make<ZDUser>();
  sameAsMe->setResourceId("7");
  auto other = ns::make<ZDUser>();
  other->setResourceId("9");
  other->changeProfilePictureUrl("http://127.0.0.1:1/other.png", false, false, false);
  struct Case {
    const char* label;
    const ZDUser* user;
    bool secondShown;
    double rightDefaultSide;
    const char* rightUrl;
  };
  // With no user or the local one, the right icon shows the local player and the second stays
  // hidden. With user 9, that user takes the right icon and the local player moves to the second.
  for (const Case& c : {Case{"no user", nullptr, false, 50, "http://127.0.0.1:1/me.png"},
                        Case{"the local user", sameAsMe.get(), false, 50, "http://127.0.0.1:1/me.png"},
                        Case{"another user", other.get(), true, 40, "http://127.0.0.1:1/other.png"}}) {
    SCOPED_TRACE(c.label);
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("DefaultLeading");
    auto* cell = dynamic_cast<ZDDefaultLeadingCell*>(loaded.get());
    ASSERT_NE(cell, nullptr);
    // Enabled before the icons are filled in, since the comparison may need the second one and the
    // test dereferences it in all three cases.
    cell->enableSecondFromRightIconView();
    cell->populateRightIconsAsComparison(c.user);
    ZDImageView& right = *cell->rightIconView();
    ZDImageView& second = *cell->secondFromRightIconView();
    EXPECT_FALSE(right.isHidden());
    ASSERT_TRUE(right.defaultImage());
    EXPECT_EQ(right.defaultImage()->size().width, c.rightDefaultSide);
    EXPECT_EQ(right.imageUrl(), std::optional<std::string>(c.rightUrl));
    // The overlay follows the local player's picture, so it is expected on the right icon except
    // when the other user is shown there.
    EXPECT_EQ(right.useFacebookOverlay(), c.user != other.get());
    EXPECT_EQ(!second.isHidden(), c.secondShown);
    if (c.secondShown) {
      ASSERT_TRUE(second.defaultImage());
      EXPECT_EQ(second.defaultImage()->size().width, 50);
      EXPECT_EQ(second.imageUrl(), std::optional<std::string>("http://127.0.0.1:1/me.png"));
      EXPECT_TRUE(second.useFacebookOverlay());
    }
  }
}

}  // namespace
