// The profile picture page over the stand-in: its rows and check marks, linking a network and the
// refresh after it, choosing a network, the default icon or a picture of the library, the refresh's
// downloads and its alert, the loading screen of an upload that fails at once, the popover on a
// large screen, and a capture of the page.
#include <gtest/gtest.h>

#include "platform/ui/system/Screen.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"
#include "social/pages/account/ZDCustomImagePickerController.h"
#include "social/pages/account/ZDProfilePictureCell.h"
#include "social/pages/account/ZDSelectProfilePictureController.h"
#include "social/pages/firstrun/ZDTwitterAccountLoginController.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/common/ZDUser.h"
#include "tests/social/session/ZDProfilePicturePagesFixture.h"

namespace picture_test {
namespace {

using Page = ZDSelectProfilePictureController;

// This text is matched word for word as the middle entry of the alert, between Page::kFailureTitle
// and "Ok", after three downloads that show no change.
constexpr const char* kRefreshFailure =
    "Something went wrong and we weren't able to refresh your profile pictures. Please try again later.";
// A failed save has its own wording under the same title, so the alert check tells a failed upload
// from a failed refresh.
constexpr const char* kSaveFailure =
    "Something went wrong and we weren't able to save your change. Please try again later.";

// Rows: e-mail (linked, uploaded picture), Twitter (linked), Facebook (not linked).
std::string threeCredentials(const std::string& uploadUpdatedAt = "u1",
                             const std::string& twitterUpdatedAt = "t1") {
  // The two stamps are the part the tests vary. Serving "u2" and "t1" after the defaults means the
  // e-mail picture changed and the Twitter one did not, while the URLs stay the same. The Facebook
  // entry has neither URL nor stamp, so it cannot count as a changed picture.
  return credentialXml("http_basic", true, "http://127.0.0.1/up.png", uploadUpdatedAt) +
         credentialXml("twitter", true, "http://127.0.0.1/tw.png", twitterUpdatedAt) +
         credentialXml("fbconnect", false);
}

// Drives the page through its delegate methods and refresh button, and judges it by the requests
// the server recorded, the local user and the loading screen. Time runs in two ways: advance()
// moves the test clock that transitions and polling wait on, and pumpFor() lets real replies
// arrive.
class ProfilePicturePageTest : public PicturePages {
 protected:
  // The credentials are scripted before the push because showing the page already downloads them.
  // A failed load gives back an empty Ref instead of asserting, since the fatal gtest macros need
  // a function that returns void, so callers start with ASSERT_TRUE(page).
  ns::Ref<Page> shownPage(const std::string& credentials = threeCredentials()) {
    scriptCredentials(credentials);
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("SelectProfilePicture");
    auto page = ns::Ref<Page>(dynamic_cast<Page*>(loaded.get()));
    if (!page) return page;
    push(page);
    // The empty-data page stands in before the reply: wait for the rows themselves.
    EXPECT_TRUE(waitFor([&] { return page->sections().has_value(); }));
    // Once the sections are in, the remaining work is pumped and the table laid out, so the cells
    // that row() asks for exist.
    pumpFor(0.2);
    page->tableView().layoutIfNeeded();
    return page;
  }

  // Gives null when there is no cell at the row, and also when the cell is of another class,
  // because dynamic_cast passes null through. Tests that depend on the cell's class assert on the
  // result.
  static ZDProfilePictureCell* row(Page& page, int index) {
    return dynamic_cast<ZDProfilePictureCell*>(
        page.tableView().cellForRowAtIndexPath(ui::IndexPath{0, index}));
  }

  // Calls the page's selection method directly instead of sending a touch, so what follows is the
  // page's own reaction to the row. All rows are in section 0.
  static void tap(Page& page, int index) {
    page.tableViewDidSelectRowAtIndexPath(page.tableView(), ui::IndexPath{0, index});
  }

  // The download made when the page is shown counts too. A test that expects one more after an
  // upload therefore waits for 2, not 1.
  size_t downloads() const { return requestsTo("GET", "/profile_picture").size(); }

  // The paths of the picture requests in order, "GET /profile_picture" and so on.
  std::vector<std::string> pictureRequests() const {
    // The prefix match takes in /profile_picture/refresh and /profile_picture/select/... as well
    // as the plain download, so the list shows how posts and downloads follow one another.
    std::vector<std::string> paths;
    for (const auto& request : requestsWhere(
             [](const standin::RecordedRequest& r) { return r.path.starts_with("/profile_picture"); }))
      paths.push_back(request.method + " " + request.path);
    return paths;
  }

  // The flags come in the order Facebook, Twitter, uploaded, with at most one set by the tests
  // here. With none set the player has no picture source, and an empty URL stands for having no
  // picture.
  static void setSource(const std::string& url, bool facebook, bool twitter, bool uploaded) {
    ns::Ref<ZDUser> player = ZuraDuzav::localUser();
    player->changeProfilePictureUrl(url, facebook, twitter, uploaded);
    ZuraDuzav::setLocalUser(player);
  }
};

// Uses the default credentials: e-mail and Twitter linked, Facebook not. The page adds one row of
// its own after them.
TEST_F(ProfilePicturePageTest, RowsAreTheCredentialsThenTheDefaultIcon) {
  ns::Ref<Page> page = shownPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "Change Profile Picture");
  ui::BarButtonItem* refresh = page->navigationItem().rightBarButtonItem();
  // Compares pointers: the item in the navigation bar must be the very object refreshButton()
  // returns, because other tests press it and read its enabled state through that accessor.
  ASSERT_EQ(refresh, page->refreshButton());
  EXPECT_EQ(refresh->systemItem(), std::optional<ui::BarButtonSystemItem>(ui::BarButtonSystemItem::Refresh));
  ASSERT_NE(page->tableView().tableHeaderView(), nullptr);
  auto* framed = dynamic_cast<ZDFramedContentWrapperView*>(&page->view());
  ASSERT_NE(framed, nullptr) << "the tab frames its pages";
  // The header is measured against the wrapped view, since the page's own view is the frame around
  // it and may have another width.
  EXPECT_EQ(page->tableView().tableHeaderView()->frame().size.width,
            framed->wrappedView().frame().size.width);
  // Three credentials and the default icon's row make four.
  ASSERT_EQ(page->getNumCellsInSection(0), 4);

  // One row as it should look. The text doubles as the switch between label and button: empty
  // means the label is hidden and the network's image shows.
  struct Expected {
    std::string text;  // "" where the network's button shows instead
    ui::TableViewCellAccessoryType accessory;
  };
  // The arrow marks rows that lead somewhere: the first opens the picture library and the unlinked
  // Facebook row opens a login. The linked Twitter row and the default icon act on the spot, so
  // they have none.
  const std::vector<Expected> rows{{"Choose your own!", ui::TableViewCellAccessoryType::DisclosureIndicator},
                                   {"", ui::TableViewCellAccessoryType::None},
                                   {"", ui::TableViewCellAccessoryType::DisclosureIndicator},
                                   {"Default Rivez Icon", ui::TableViewCellAccessoryType::None}};
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    ZDProfilePictureCell* cell = row(*page, index);
    ASSERT_NE(cell, nullptr);
    const Expected& expected = rows[static_cast<size_t>(index)];
    // Label and image must exclude each other, so both are checked from the same condition. For
    // row 1 the text is empty: the label has to be hidden and the image visible.
    EXPECT_EQ(cell->credentialTextLabel()->isHidden(), expected.text.empty());
    EXPECT_EQ(cell->credentialImageView()->isHidden(), !expected.text.empty());
    if (!expected.text.empty()) {
      EXPECT_EQ(cell->credentialTextLabel()->text(), expected.text);
    }
    EXPECT_EQ(cell->accessoryType(), expected.accessory);
  }
  // The default icon is represented as a credential with an empty type rather than as a special
  // kind of row, and code that handles the rows has to allow for that.
  auto* blank = dynamic_cast<ZDUsersCredential*>(page->getCellAtIndexPath(ui::IndexPath{0, 3}).get());
  ASSERT_NE(blank, nullptr);
  EXPECT_TRUE(blank->credentialType().empty());
}

// Checks the cell alone, with hand-made credentials and no page, against the picture source stored
// in the local user.
TEST_F(ProfilePicturePageTest, TheCheckMarkFollowsThePictureSource) {
  struct Case {
    const char* name;
    std::string url;
    bool facebook, twitter, uploaded;
    // Marked among e-mail, Twitter, Facebook, blank.
    std::vector<bool> marked;
  };
  // An upload can mark two different rows. With a URL it marks the e-mail row; with an empty URL
  // it marks the blank row, because the default icon is an upload of nothing. When no source is
  // set, no row is marked, not even the default icon.
  const std::vector<Case> cases{
      {"upload with a picture", "http://127.0.0.1/up.png", false, false, true, {true, false, false, false}},
      {"upload without a picture", "", false, false, true, {false, false, false, true}},
      {"twitter", "http://127.0.0.1/tw.png", false, true, false, {false, true, false, false}},
      {"facebook", "http://127.0.0.1/fb.png", true, false, false, {false, false, true, false}},
      {"no source", "", false, false, false, {false, false, false, false}},
  };
  // The order matches the columns of Case::marked, since both are read with the same index. All
  // four are linked, so a missing mark cannot be put down to an unlinked network.
  std::vector<ns::Ref<ZDUsersCredential>> credentials;
  for (const char* type : {"http_basic", "twitter", "fbconnect", ""}) {
    credentials.push_back(ns::make<ZDUsersCredential>());
    credentials.back()->setCredentialType(type);
    credentials.back()->setIsLinked("true");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSource(c.url, c.facebook, c.twitter, c.uploaded);
    for (size_t index = 0; index < credentials.size(); ++index) {
      // The cell is asked for after setSource, so it is filled from the source of this case and
      // not from the one before.
      auto cell = cellFor<ZDProfilePictureCell>("ProfilePicture", *credentials[index]);
      ASSERT_TRUE(cell);
      EXPECT_EQ(!cell->checkmark()->isHidden(), c.marked[index]) << "row " << index;
    }
  }
}

// Follows the whole round trip: tapping the unlinked row, the login page, going back, and the
// three requests the return sets off.
TEST_F(ProfilePicturePageTest, AnUnlinkedNetworkOpensItsLoginToAddItAndTheReturnRefreshesEverything) {
  // E-mail and Facebook linked, Twitter not.
  const auto rows = [](const std::string& stamp) {
    // One stamp feeds both linked rows, so going from rows("1") to rows("2") changes "u1" to "u2"
    // and "f1" to "f2" together. Twitter stays unlinked throughout and has no stamp to wait for.
    return credentialXml("http_basic", true, "http://127.0.0.1/up.png", "u" + stamp) +
           credentialXml("twitter", false) +
           credentialXml("fbconnect", true, "http://127.0.0.1/fb.png", "f" + stamp);
  };
  ns::Ref<Page> page = shownPage(rows("1"));
  ASSERT_TRUE(page);
  EXPECT_EQ(row(*page, 1)->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
  tap(*page, 1);
  auto* login = dynamic_cast<ZDTwitterAccountLoginController*>(tab_->topViewController());
  ASSERT_NE(login, nullptr) << "the Twitter row opens the Twitter login";
  // The login must know that it adds a network to a player who is already signed in.
  EXPECT_TRUE(login->addingAdditionalCredential());
  advance(0.5);
  pumpFor(0.2);
  // Counted after the push has settled, so that the requests caused by the return can be told
  // apart from those of the first load.
  const size_t before = pictureRequests().size();
  EXPECT_TRUE(requestsTo("POST", "/profile_picture/select/twitter").empty())
      << "an unlinked row selects nothing";

  // Replies are scripted in the order they are used. The first answers the reload on return and
  // still shows the old stamps; the second answers the download after the refresh request and
  // shows new ones. With the old stamps in both, the refresh would have to poll again.
  scriptCredentials(rows("1"));
  scriptCredentials(rows("2"));
  tab_->popViewControllerAnimated(false);
  advance(0.5);
  ASSERT_TRUE(waitFor([&] { return pictureRequests().size() == before + 3; }));
  const std::vector<std::string> all = pictureRequests();
  // Compares the part of the list after the mark, which fixes the order too: a reload, the refresh
  // request, then the download that looks for its result.
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
            (std::vector<std::string>{"GET /profile_picture", "POST /profile_picture/refresh",
                                      "GET /profile_picture"}));
  // The button is enabled again when the refresh is over, so the count and the loading screen are
  // read after that.
  ASSERT_TRUE(waitFor([&] { return page->refreshButton()->isEnabled(); }));
  EXPECT_EQ(page->refreshCount(), 1) << "both linked pictures changed on the first download";
  EXPECT_EQ(tab_->loadingController(), nullptr);
  EXPECT_TRUE(lastAlert().empty());
}

// Choosing a linked network needs one post and no polling, and the new source is stored in the
// local user when the reply arrives.
TEST_F(ProfilePicturePageTest, ALinkedNetworkBecomesTheSource) {
  ns::Ref<Page> page = shownPage();
  ASSERT_TRUE(page);
  // Clears the source first, so that its having a value again can serve as the sign that the reply
  // was handled.
  setSource("", false, false, false);
  tap(*page, 1);
  EXPECT_NE(tab_->loadingController(), nullptr);
  ASSERT_TRUE(waitFor([&] { return ZuraDuzav::localUser()->profilePictureSource().has_value(); }));
  EXPECT_EQ(requestsTo("POST", "/profile_picture/select/twitter").size(), 1u);
  EXPECT_EQ(ZuraDuzav::localUser()->profilePictureSource(), std::optional<std::string>("TwitterCredential"));
  // The URL is the one from the Twitter credential in the page's own rows.
  EXPECT_EQ(ZuraDuzav::localUser()->profilePictureUrl(),
            std::optional<std::string>("http://127.0.0.1/tw.png"));
  EXPECT_EQ(tab_->loadingController(), nullptr);
  EXPECT_FALSE(row(*page, 1)->checkmark()->isHidden());
  EXPECT_FALSE(page->tableView().indexPathForSelectedRow().has_value());
}

// The default icon goes through the same upload request as a photo, but with an empty picture, and
// is followed by a download that looks for the new stamp.
TEST_F(ProfilePicturePageTest, TheDefaultIconUploadsNoImageThenAwaitsOnlyTheUpload) {
  ns::Ref<Page> page = shownPage();
  ASSERT_TRUE(page);
  // Just the e-mail stamp moves, from "u1" to "u2". If the page also waited for Twitter to change,
  // this reply would not end the refresh and refreshCount() would go past 1.
  scriptCredentials(threeCredentials("u2", "t1"));
  tap(*page, 3);
  // Two conditions are needed: the button alone is already enabled before the upload, and two
  // downloads alone do not show that the second reply has been handled.
  ASSERT_TRUE(waitFor([&] { return page->refreshButton()->isEnabled() && downloads() == 2; }));
  const auto uploads = requestsTo("POST", "/profile_picture/select/http_basic");
  ASSERT_EQ(uploads.size(), 1u);
  // The parameter has to be present and empty. A missing one would be nullopt, which does not
  // equal an optional holding "".
  EXPECT_EQ(uploads[0].parameter("uploaded_profile_picture"), std::optional<std::string>(""));
  EXPECT_EQ(page->refreshCount(), 1) << "the unchanged Twitter picture is not awaited";
  EXPECT_EQ(ZuraDuzav::localUser()->profilePictureSource(), std::optional<std::string>("Upload"));
  EXPECT_EQ(ZuraDuzav::localUser()->profilePictureUrl(),
            std::optional<std::string>("http://127.0.0.1/up.png"));
}

// Takes a photo from the library through the picker to the server and decodes what was sent.
TEST_F(ProfilePicturePageTest, ChooseYourOwnOpensTheLibraryAtOnceAndUploadsA50By50Jpeg) {
  // 120 by 80 pixels at four bytes each is 38400 bytes. The photo is larger than the result and
  // not square, so an image passed on without resizing, or scaled with its proportions kept, would
  // fail the size check below.
  addPhoto("goal.png", *ui::Image::imageWithPixels(
                            "goal", ui::DecodedImage{120, 80, std::vector<std::uint8_t>(120 * 80 * 4, 200)})
                            ->pngRepresentation());
  ns::Ref<Page> page = shownPage();
  ASSERT_TRUE(page);
  tap(*page, 0);
  EXPECT_EQ(visibleSheet(), nullptr) << "no camera: no sheet";
  auto* picker = dynamic_cast<ZDCustomImagePickerController*>(root()->modalViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->allowsEditing());
  advance(0.5);
  // Scripted before the photo is chosen, because choosing starts the upload and the download after
  // it. As with the default icon, just the upload's stamp changes.
  scriptCredentials(threeCredentials("u2", "t1"));
  ASSERT_TRUE(picker->choosePhoto("goal.png"));
  advance(0.5);
  EXPECT_EQ(root()->modalViewController(), nullptr);
  ASSERT_TRUE(waitFor([&] { return page->refreshButton()->isEnabled() && downloads() == 2; }));
  const auto uploads = requestsTo("POST", "/profile_picture/select/http_basic");
  ASSERT_EQ(uploads.size(), 1u);
  // The image travels as a part of the request body, so it is looked up among the parts; the
  // default icon's empty value is read as a plain parameter instead.
  const standin::RecordedPart* jpeg = nullptr;
  for (const auto& part : uploads[0].parts)
    if (part.name == std::optional<std::string>("uploaded_profile_picture")) jpeg = &part;
  ASSERT_NE(jpeg, nullptr);
  ASSERT_GE(jpeg->data.size(), 2u);
  // FF D8 is the marker that opens a JPEG file, so this tells the upload from the PNG the library
  // holds.
  EXPECT_EQ(jpeg->data.substr(0, 2), std::string("\xFF\xD8")) << "a JPEG";
  ns::Ref<ui::Image> sent = ui::Image::imageWithData(ns::Data::fromString(jpeg->data));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->size(), (ui::Size{50, 50}));
  // The list includes the select post, so a plain GET in last place shows that the download came
  // after the upload.
  EXPECT_EQ(pictureRequests().back(), "GET /profile_picture");
  EXPECT_EQ(page->refreshCount(), 1);
  EXPECT_EQ(ZuraDuzav::localUser()->profilePictureSource(), std::optional<std::string>("Upload"));
}

// Steps the clock to just before and just after each wait, to pin both the interval between
// downloads and the point at which polling stops.
TEST_F(ProfilePicturePageTest, ARefreshPollsThreeSecondsApartAndGivesUpAfterTheThirdDownload) {
  struct Case {
    const char* name;
    // The downloads after the request; the pictures change on the last one when changing.
    int downloads;
    bool changing;
  };
  // The first case runs out of tries and ends with the alert. The second ends early and silently,
  // after two downloads.
  for (const Case& c : {Case{"never changes", 3, false}, Case{"changes on the second", 2, true}}) {
    SCOPED_TRACE(c.name);
    ns::Ref<Page> page = shownPage();
    ASSERT_TRUE(page);
    // The page's own download is already in the count, so the ones below are measured from here.
    const size_t start = downloads();
    for (int download = 1; download <= c.downloads; ++download) {
      const bool last = download == c.downloads;
      // Queues one reply for each expected download, with the new stamps in the last one. For the
      // changing case that is "u1" and "t1" first, then "u2" and "t2".
      scriptCredentials(c.changing && last ? threeCredentials("u2", "t2") : threeCredentials());
    }
    ASSERT_TRUE(page->refreshButton()->sendAction());
    EXPECT_FALSE(page->refreshButton()->isEnabled());
    EXPECT_NE(tab_->loadingController(), nullptr);
    ASSERT_TRUE(waitFor([&] { return downloads() == start + 1; }));
    // The reply reaches the page in real time; the wait before the next download starts then.
    pumpFor(0.3);
    // For the second download the clock goes 2.8 s, where the count must still be start + 1, and
    // then 0.4 s more to 3.2 s, past the limit, where it must become start + 2. The short pump at
    // the end lets the reply arrive, as the next wait begins there.
    for (int download = 2; download <= c.downloads; ++download) {
      // The last download may have been answered a moment into the previous step of the clock.
      advance(2.8);
      pumpFor(0.2);
      EXPECT_EQ(downloads(), start + static_cast<size_t>(download) - 1) << "not before 3 s";
      EXPECT_FALSE(page->refreshButton()->isEnabled());
      advance(0.4);
      ASSERT_TRUE(waitFor([&] { return downloads() == start + static_cast<size_t>(download); }));
      pumpFor(0.3);
    }
    ASSERT_TRUE(waitFor([&] { return page->refreshButton()->isEnabled(); }));
    // Ten seconds would hold three more waits of 3 s, so a poll still running would show up in the
    // count.
    advance(10);
    pumpFor(0.2);
    EXPECT_EQ(downloads(), start + static_cast<size_t>(c.downloads)) << "no download after the last";
    // The refresh is requested once and then merely polled for, however many downloads it takes.
    EXPECT_EQ(requestsTo("POST", "/profile_picture/refresh").size(), 1u);
    EXPECT_EQ(tab_->loadingController(), nullptr);
    EXPECT_EQ(lastAlert(), c.changing
                               ? std::vector<std::string>{}
                               : (std::vector<std::string>{Page::kFailureTitle, kRefreshFailure, "Ok"}));
    // Puts things back for the next case. Without clearing the requests, the check for a single
    // refresh post would see two the second time round.
    dismissAlerts();
    tab_->popViewControllerAnimated(false);
    advance(0.5);
    server_.clearRequests();
  }
}

// An upload that fails before it starts must not leave the loading screen up.
TEST_F(ProfilePicturePageTest, AnUploadThatFailsAtOnceTakesTheLoadingScreenDown) {
  addPhoto("goal.png", *ui::Image::imageWithPixels(
                            "goal", ui::DecodedImage{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 90)})
                            ->pngRepresentation());
  ns::Ref<Page> page = shownPage();
  ASSERT_TRUE(page);
  tap(*page, 0);
  auto* picker = dynamic_cast<ZDCustomImagePickerController*>(root()->modalViewController());
  ASSERT_NE(picker, nullptr);
  // Stopped after the page and picker are up, so the page has loaded normally and the upload alone
  // finds no running service.
  ZDUsersCredentialService::shutdownService();
  ASSERT_TRUE(picker->choosePhoto("goal.png"));
  advance(0.5);
  // The alert speaks of saving, not refreshing, because the upload itself failed and no polling
  // was reached.
  EXPECT_EQ(lastAlert(), (std::vector<std::string>{Page::kFailureTitle, kSaveFailure, "Ok"}));
  EXPECT_EQ(tab_->loadingController(), nullptr);
  // Started again because the fixture's TearDown shuts the service down itself and expects it to
  // be running.
  ZDUsersCredentialService::initializeService();
}

// On a large screen the same row opens the library in a popover instead of a modal page, and a
// change of orientation closes it.
TEST_F(ProfilePicturePageTest, OnALargeScreenTheLibraryIsAPopoverThatATurnOfTheDashboardCloses) {
  ns::Ref<Page> page = shownPage();
  ASSERT_TRUE(page);
  // The screen is large just while the row is tapped, since that is when the way of showing the
  // library is chosen. It goes back before the first assertion, so a failure cannot leave the
  // large size behind.
  ui::Screen::mainScreen().configure(ui::Size{768, 1024}, 1.0, ui::StatusBar::kThickness);
  tap(*page, 0);
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, ui::StatusBar::kThickness);
  // Holds the popover for the rest of the test. The page drops it when the dashboard turns, and it
  // must still be there to be asked whether it is visible.
  ns::Ref<ui::PopoverController> popover(page->imagePickerPopoverController());
  ASSERT_TRUE(popover);
  EXPECT_TRUE(popover->isPopoverVisible());
  EXPECT_NE(dynamic_cast<ZDCustomImagePickerController*>(popover->contentViewController()), nullptr);
  EXPECT_EQ(root()->modalViewController(), nullptr);

  // A notice with the same orientation twice comes first, to show that the popover closes because
  // of a real turn and not because of any notice.
  ZuraDuzav::postDashboardOrientationChangedTo(1, 1);
  EXPECT_TRUE(popover->isPopoverVisible()) << "no turn, no change";
  ZuraDuzav::postDashboardOrientationChangedTo(3, 1);
  EXPECT_FALSE(popover->isPopoverVisible());
  EXPECT_EQ(page->imagePickerPopoverController(), nullptr);
}

TEST_F(ProfilePicturePageTest, CaptureThePage) {
  // Set before the page is built so that the Twitter row carries the check mark in the capture.
  setSource("http://127.0.0.1/tw.png", false, true, false);
  ns::Ref<Page> page = shownPage();
  ASSERT_TRUE(page);
  capture("profile_picture_page");
}

}  // namespace
}  // namespace picture_test
