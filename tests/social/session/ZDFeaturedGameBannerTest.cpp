// The game tab's featured-games banner over the stand-in: online the pictures cross-fade in turn,
// each for its own seconds; offline the offline banner; going online or offline switches it; a
// banner that leaves the screen keeps the seconds left; a failed request keeps the banner; and the
// discovery image link's taps (a game's description, a discovery page, nothing without a link).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/discovery/ZDGameDiscoveryImageHyperlinkCell.h"
#include "social/pages/gametab/ZDFeaturedGameCell.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// Both sides of a test use this path: scriptFeatured() and the failure case answer requests to it,
// and requestsTo() counts the requests that came. The page number is not part of it and is checked
// as a parameter.
constexpr const char* kFeaturedPath = "/game_discovery_categories/now_playing_featured_placement.xml";

// One entry of the scripted reply. The seconds go through std::to_string, so 4 is sent as
// "4.000000"; a text that is no number cannot be expressed here, and the test of unusable times
// writes its own body.
struct Link {
  std::string picture;  // the picture's path on the stand-in
  double seconds;
};

using session_test::imageName;

// Reaches the banner through the open dashboard instead of building a cell. gameTab(), banner()
// and shownPicture() look everything up afresh on each call, so their answer changes when a page
// is pushed or the dashboard closes; a test that needs the same cell afterwards holds it in an
// ns::Ref.
class FeaturedGameBanner : public SessionFixture {
 protected:
  // The player is logged in and online, and the discovery service is running, before a test opens
  // the dashboard. A test that wants to begin offline has to take the online state back itself.
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    logIn(scores_test::kUserId);
    goOnline();
    ZDGameDiscoveryService::initializeService();
    useGameArt();
    // Without the built bundle the two banners are plain strips.
    for (const char* banner : {"ZDNowPlayingBanner.png", "ZDNowPlayingBannerOffline.png"}) {
      // A picture from a built bundle is left as it is. The strip's grey does not matter to the
      // assertions, since they compare the picture's name through imageName().
      if (!std::filesystem::exists(folder_ / "bundle" / banner)) writePicture(folder_ / "bundle" / banner, {90, 90, 90, 255});
    }
    auto game = ns::make<ZDGameProfilePageInfo>();
    game->setResourceId("100");
    game->setShortName("Free Kick");
    ZuraDuzav::setLocalGameProfileInfo(game);
  }

  void TearDown() override {
    // Undoes SetUp in reverse: the service started on top of the session fixture stops while that
    // fixture still stands.
    ZDGameDiscoveryService::shutdownService();
    SessionFixture::TearDown();
  }

  // Drops the path's leading slash, so baseUrl() has to end in one: "/a.png" is appended as
  // "a.png". The path must not be empty, because substr(1) on an empty string throws.
  std::string pictureUrl(const std::string& path) const { return server_.baseUrl() + path.substr(1); }

  void scriptLinks(const std::vector<Link>& links) {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources>";
    for (const Link& link : links) {
      // The values go into the XML unescaped, so a picture path must not hold characters such as &
      // or <. No link target is written either; a test that needs one sets it on the parsed link.
      body += "<game_discovery_image_hyperlink><image_url>" + pictureUrl(link.picture) +
              "</image_url><seconds_to_display>" + std::to_string(link.seconds) +
              "</seconds_to_display></game_discovery_image_hyperlink>";
    }
    scriptFeatured(body + "</resources>");
  }

  // The reply comes a second late (in real time): the cycle starts while the test waits for it, not
  // while it runs the manual clock, so that the steps fall on the clock's whole seconds.
  void scriptFeatured(const std::string& body) {
    standin::ScriptedReply reply;
    reply.path = kFeaturedPath;
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = body;
    reply.delaySeconds = 1.0;
    server_.scriptReply(reply);
  }

  // A strip of one colour, as PNG.
  static std::string picture(std::array<std::uint8_t, 4> rgba) {
    const std::optional<ns::Data> png =
        ui::encodePng(ui_test::paintedPixels(320, 42, [rgba](int, int) { return rgba; }));
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. When
    // encoding fails the test is marked as failed and goes on with an empty body.
    EXPECT_TRUE(png);
    return png ? std::string(reinterpret_cast<const char*>(png->bytes()), png->length()) : "";
  }
  static void writePicture(const std::filesystem::path& file, std::array<std::uint8_t, 4> rgba) {
    // Binary mode keeps the line-break bytes inside a PNG from being translated on platforms that
    // do so. The temporary stream closes at the end of the statement, so the file is complete when
    // the function returns.
    std::ofstream(file, std::ios::binary) << picture(rgba);
  }

  // A picture of one colour for each path, served as often as asked.
  void scriptPictures(const std::vector<std::pair<std::string, std::array<std::uint8_t, 4>>>& pictures) {
    for (const auto& [path, rgba] : pictures) {
      standin::ScriptedReply reply;
      reply.path = path;
      reply.headers = {{"Content-Type", "image/png"}};
      reply.body = picture(rgba);
      reply.repeat = true;
      reply.requireSignature = false;
      server_.scriptReply(reply);
    }
  }

  // The dashboard open on the game's tab.
  ZDFramedNavigationController* openGameTab() {
    // Chooses the online dashboard before launching it, then gives the opening half a second of
    // the manual clock. The result is null when the active controller is not a framed one.
    ZuraDuzav::switchToOnlineDashboard();
    ZuraDuzav::launchDashboard();
    advance(0.5);
    return gameTab();
  }

  static ZDFramedNavigationController* gameTab() {
    return dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
  }

  // The banner the game tab shows, or null.
  static ZDFeaturedGameCell* banner() {
    ZDFramedNavigationController* tab = gameTab();
    // Two things can be missing: the tab may have no banner view, as when a pushed page covers the
    // game's page, or the view may hold something other than a featured-game cell. Both give null.
    return tab != nullptr && tab->bannerView() != nullptr
               ? dynamic_cast<ZDFeaturedGameCell*>(tab->bannerView()->bannerSubview())
               : nullptr;
  }

  // The picture the banner shows now ("" for none).
  static std::string shownPicture() {
    ZDFeaturedGameCell* cell = banner();
    // No banner and a banner without a picture address both give "". A test that expects ""
    // therefore checks banner() as well, to tell the two apart.
    return cell != nullptr ? cell->imageView()->imageUrl().value_or("") : "";
  }

  bool waitForLinks() {
    // Asks banner() anew on each check, so a cell put in place while waiting is found. Parsed
    // links are the sign that the reply has arrived; the pictures themselves may still be loading.
    return waitFor([] { return banner() != nullptr && !banner()->imageHyperlinks().empty(); });
  }

  // The pictures shown, each with the seconds since the start, while the clock runs on in quarters
  // (exact in binary, so that a step due at a whole second falls on one).
  std::vector<std::pair<double, std::string>> cycleFor(double seconds) {
    // The list starts with the picture at second zero, so back() below has something to compare
    // with from the first quarter on.
    std::vector<std::pair<double, std::string>> shown{{0.0, shownPicture()}};
    // 12.5 seconds make 50 quarters, and a change seen at quarter 16 is noted as 4.0. A part of a
    // quarter in the argument is cut off.
    for (int quarter = 1; quarter <= static_cast<int>(seconds * 4); ++quarter) {
      advance(0.25);
      // Notes changes and not steps: a step from one picture to the same address would leave no
      // entry.
      if (shownPicture() != shown.back().second) shown.emplace_back(quarter / 4.0, shownPicture());
    }
    return shown;
  }
};

TEST_F(FeaturedGameBanner, OnlineThePicturesCrossFadeInTurnEachForItsOwnSeconds) {
  // The times add up to 4 + 2 + 6 = 12, so the first picture is due again at second 12. Running
  // for 12.5 seconds shows the return to the start and ends well before the next step at 16.
  scriptLinks({{"/a.png", 4}, {"/b.png", 2}, {"/c.png", 6}});
  openGameTab();
  ASSERT_NE(banner(), nullptr) << "the game tab's banner is the featured games";
  EXPECT_EQ(imageName(banner()->bgImageView()->image()), "ZDNowPlayingBanner.png");
  ASSERT_TRUE(waitForLinks());
  ASSERT_EQ(requestsTo("GET", kFeaturedPath).size(), 1u);
  EXPECT_EQ(requestsTo("GET", kFeaturedPath)[0].parameter("page"), std::optional<std::string>("1"));

  const std::vector<std::pair<double, std::string>> shown = cycleFor(12.5);
  EXPECT_EQ(shown, (std::vector<std::pair<double, std::string>>{{0.0, pictureUrl("/a.png")},
                                                                 {4.0, pictureUrl("/b.png")},
                                                                 {6.0, pictureUrl("/c.png")},
                                                                 {12.0, pictureUrl("/a.png")}}));
  // Compares pointers: after the return to the start, the cell's resource is the very object in
  // its list and not an equal copy. The tap test further down relies on this when it changes the
  // shown link.
  EXPECT_EQ(banner()->resource(), banner()->imageHyperlinks()[0].get()) << "the shown link is the cell's";
  EXPECT_EQ(banner()->imageView()->crossFadeDuration(), 1.0f);
}

TEST_F(FeaturedGameBanner, APictureWithoutAUsableTimeShowsForTheFadeInsteadOfSteppingOnEveryPass) {
  // Zero, a negative number, not-a-number and plain text each stand for a time that cannot be
  // used. The second picture keeps a proper time of 2, to show that the cycle carries on normally
  // after the first.
  for (const char* seconds : {"0", "-3", "nan", "soon"}) {
    SCOPED_TRACE(seconds);
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><game_discovery_image_hyperlink><image_url>" +
                       pictureUrl("/a.png") + "</image_url><seconds_to_display>" + seconds +
                       "</seconds_to_display></game_discovery_image_hyperlink><game_discovery_image_hyperlink>"
                       "<image_url>" + pictureUrl("/b.png") + "</image_url><seconds_to_display>2"
                       "</seconds_to_display></game_discovery_image_hyperlink></resources>";
    scriptFeatured(body);
    openGameTab();
    ASSERT_TRUE(waitForLinks());
    // Runs the loop without waiting and without moving the clock. A timer set for zero seconds
    // would be due on each of these passes and would change the picture.
    for (int pass = 0; pass < 5; ++pass) ns::RunLoop::main().waitAndRunOnce(0.0);
    EXPECT_EQ(shownPicture(), pictureUrl("/a.png")) << "no step while the clock stands";
    // The first picture gets the fade's one second, the second its own two, so the steps fall at 1
    // and 1 + 2 = 3. The run stops at 3.5, before the next step at 4.
    EXPECT_EQ(cycleFor(3.5), (std::vector<std::pair<double, std::string>>{{0.0, pictureUrl("/a.png")},
                                                                           {1.0, pictureUrl("/b.png")},
                                                                           {3.0, pictureUrl("/a.png")}}));
    // The next round needs a new banner with its own request. Links left in an old cell would
    // satisfy waitForLinks() at once, before the new reply had come.
    ZuraDuzav::destroyDashboard();
  }
}

TEST_F(FeaturedGameBanner, APictureCrossFadesOverTheBannerAndTheTabIsCapturedOnlineAndOffline) {
  scriptPictures({{"/green.png", {40, 160, 60, 255}}, {"/red.png", {200, 50, 40, 255}}});
  scriptLinks({{"/green.png", 5}, {"/red.png", 5}});
  openGameTab();
  ASSERT_NE(banner(), nullptr);
  composeForLook(*window_, "featured_game_tab_banner");
  ASSERT_TRUE(waitForLinks());
  ZDImageView* picture = banner()->imageView();
  // The second condition leaves out a fade to the default banner picture, so the wait ends at the
  // fade that brings in the downloaded one.
  ASSERT_TRUE(waitFor([&] { return picture->isFading() && picture->imageFadingIn() != picture->defaultImage(); }))
      << "the downloaded picture fades in";
  EXPECT_EQ(imageName(picture->defaultImage()), "ZDNowPlayingBanner.png");
  // The two advances bracket the fade's end: at 0.9 seconds it still runs, at 0.9 + 0.2 = 1.1 it
  // is over.
  advance(0.9);
  EXPECT_TRUE(picture->isFading());
  advance(0.2);
  EXPECT_FALSE(picture->isFading()) << "the fade lasts a second";
  ASSERT_NE(picture->image(), nullptr);
  EXPECT_NE(picture->image(), picture->defaultImage());
  composeForLook(*window_, "featured_game_tab_online");

  // The session's state is cleared before the dashboard switches, so that the tab loaded by the
  // switch finds the player offline.
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ZuraDuzav::switchToOfflineDashboard();
  advance(1.0);
  ASSERT_NE(banner(), nullptr);
  EXPECT_EQ(imageName(banner()->bgImageView()->image()), "ZDNowPlayingBannerOffline.png");
  EXPECT_EQ(shownPicture(), "") << "offline the banner shows, not a game";
  EXPECT_EQ(banner()->cyclingTimer(), nullptr);
  dismissAlerts();
  composeForLook(*window_, "featured_game_tab_offline");
}

TEST_F(FeaturedGameBanner, OfflineTheOfflineBannerShowsWithoutARequestAndGoingOnlineBringsTheCycle) {
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ASSERT_FALSE(ZuraDuzav::isOnline());
  ZuraDuzav::launchDashboard();
  advance(0.5);
  ASSERT_NE(banner(), nullptr);
  EXPECT_EQ(imageName(banner()->bgImageView()->image()), "ZDNowPlayingBannerOffline.png");
  EXPECT_EQ(imageName(banner()->imageView()->defaultImage()), "ZDNowPlayingBannerOffline.png");
  advance(1.0);
  EXPECT_TRUE(requestsTo("GET", kFeaturedPath).empty());

  // The notice alone switches a banner that stays.
  ns::Ref<ZDFeaturedGameCell> offlineCell(banner());
  // Posted while the session still counts as offline, so the change of picture comes from the
  // notice and not from a look at the state. The Ref keeps the cell alive for these checks
  // whatever the tab does with it.
  ns::NotificationCenter::defaultCenter().postNotification(ZDNSNotificationUserOnline);
  EXPECT_EQ(imageName(offlineCell->bgImageView()->image()), "ZDNowPlayingBanner.png");
  ns::NotificationCenter::defaultCenter().postNotification(ZDNSNotificationUserOffline);
  EXPECT_EQ(imageName(offlineCell->bgImageView()->image()), "ZDNowPlayingBannerOffline.png");

  // The dashboard going online loads the game's tab afresh: its banner asks for the games.
  scriptLinks({{"/a.png", 3}});
  goOnline();
  ZuraDuzav::switchToOnlineDashboard();
  advance(0.5);
  ASSERT_TRUE(waitForLinks());
  EXPECT_EQ(imageName(banner()->bgImageView()->image()), "ZDNowPlayingBanner.png");
  EXPECT_EQ(shownPicture(), pictureUrl("/a.png"));
}

TEST_F(FeaturedGameBanner, ABannerLeavingTheScreenThreeSecondsBeforeItsStepStepsThreeSecondsAfterItComesBack) {
  scriptLinks({{"/a.png", 5}, {"/b.png", 5}});
  ZDFramedNavigationController* tab = openGameTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(waitForLinks());
  // Held by a Ref because the push below takes the cell off the tab, and the test goes on asking
  // it for its timer and picture.
  ns::Ref<ZDFeaturedGameCell> cell(banner());
  advance(2.0);

  // A second page on the tab has no banner: the cell goes off screen.
  tab->pushViewController(ns::make<ui::ViewController>(), false);
  EXPECT_EQ(banner(), nullptr);
  EXPECT_EQ(cell->cyclingTimer(), nullptr);
  // Twenty seconds would be enough for several steps of five if the timer still ran.
  advance(20.0);
  EXPECT_EQ(cell->imageView()->imageUrl(), pictureUrl("/a.png")) << "no step while off screen";

  tab->popViewControllerAnimated(false);
  ASSERT_EQ(banner(), cell.get());
  const std::vector<std::pair<double, std::string>> shown = cycleFor(4.0);
  // Two of the first picture's five seconds had passed before the push, so three are left, and the
  // time away does not count. The following step would come at 3 + 5 = 8, outside the run.
  EXPECT_EQ(shown, (std::vector<std::pair<double, std::string>>{{0.0, pictureUrl("/a.png")},
                                                                 {3.0, pictureUrl("/b.png")}}));

  // The dashboard closing stops the cycle through the stack.
  ZuraDuzav::dismissDashboard();
  advance(1.0);
  EXPECT_EQ(cell->cyclingTimer(), nullptr);
  advance(30.0);
  EXPECT_EQ(cell->imageView()->imageUrl(), pictureUrl("/b.png"));
}

TEST_F(FeaturedGameBanner, BeingToldItAppearedWhileOnScreenDoesNotCutThePictureShort) {
  scriptLinks({{"/a.png", 5}, {"/b.png", 5}});
  openGameTab();
  ASSERT_TRUE(waitForLinks());
  advance(2.0);
  // A call without a disappearance before it. Starting the five seconds again would move the step
  // to 5, and stepping at once would show it at 0; the expected step is at 3.
  banner()->viewDidAppear();
  EXPECT_EQ(cycleFor(3.5), (std::vector<std::pair<double, std::string>>{{0.0, pictureUrl("/a.png")},
                                                                         {3.0, pictureUrl("/b.png")}}));
  // The second picture has been up for half a second, so 4.5 are left. The calls need not balance:
  // one appearance resumes the cycle after two disappearances, with the time the first one stored.
  banner()->viewDidDisappear();
  banner()->viewDidDisappear();
  banner()->viewDidAppear();
  EXPECT_EQ(cycleFor(5.5), (std::vector<std::pair<double, std::string>>{{0.0, pictureUrl("/b.png")},
                                                                         {4.5, pictureUrl("/a.png")}}))
      << "a second disappearance keeps the seconds of the first";
}

TEST_F(FeaturedGameBanner, AFailedRequestKeepsTheBanner) {
  // Answered late enough that the banner is seen before the error page goes over it, however slow
  // the machine.
  standin::ScriptedReply failure;
  failure.path = kFeaturedPath;
  failure.status = 500;
  failure.headers = {{"Content-Type", "application/xml"}};
  failure.body = "<error/>";
  failure.delaySeconds = 3;
  server_.scriptReply(failure);
  ZDFramedNavigationController* tab = openGameTab();
  ASSERT_NE(banner(), nullptr);
  ns::Ref<ZDFeaturedGameCell> cell(banner());
  // The client's error page goes over the tab when the reply has come.
  ASSERT_TRUE(waitFor([&] {
    // Each check also moves the manual clock on, so that work due on it can run while the reply is
    // awaited in real time.
    advance(0.1);
    return tab->viewControllers().size() > 1;
  }));
  advance(10.0);
  // Without animation the tab's own page is back at once, and the next line can ask for its
  // banner. It must be the same cell as before the failure, not a rebuilt one.
  tab->popToRootViewControllerAnimated(false);
  EXPECT_EQ(banner(), cell.get());
  EXPECT_TRUE(cell->imageHyperlinks().empty());
  EXPECT_EQ(cell->cyclingTimer(), nullptr);
  EXPECT_EQ(shownPicture(), "");
  EXPECT_EQ(imageName(cell->bgImageView()->image()), "ZDNowPlayingBanner.png");
  EXPECT_EQ(imageName(cell->imageView()->image()), "ZDNowPlayingBanner.png");
}

// --- The discovery image link ---

// What the views under a cell hear of a touch.
class TouchRecorder final : public ui::View {
 public:
  // Both overrides add to one list in order of arrival, so comparing it with a single "cancelled"
  // also shows that no "ended" came through.
  void touchesEnded(const std::vector<ui::Touch>&) override { heard.push_back("ended"); }
  void touchesCancelled(const std::vector<ui::Touch>&) override { heard.push_back("cancelled"); }
  std::vector<std::string> heard;
};

// What the link cell pushes for a discovery page.
class DiscoveryPageStandIn final : public ui::ViewController {
 public:
  std::string targetDiscoveryPageName;
};

class ImageLinkTaps : public FeaturedGameBanner {
 protected:
  void SetUp() override {
    FeaturedGameBanner::SetUp();
    // The loader's result is given its page name through this registered property, not by a direct
    // call on the class. The cast to a reference throws if the name ever belongs to another kind
    // of page.
    ui::ClassRegistry::registerClass<DiscoveryPageStandIn>("TestPlayedGameController", "UIViewController")
        .properties["targetDiscoveryPageName"] = [](ns::Object& page, const ns::Value& value) {
      dynamic_cast<DiscoveryPageStandIn&>(page).targetDiscoveryPageName = value.stringValue();
      return true;
    };
    ZDControllerLoader::registerController("TestPlayedGameController",
                                           [] { return ns::make<DiscoveryPageStandIn>(); });
    // With this prefix a request for "PlayedGame" ends at "TestPlayedGameController", the name
    // registered above. Both overrides are static state of the loader, so TearDown has to clear
    // them or they would reach later tests.
    ZDControllerLoader::setOverrideClassNamePrefix("Test");
    ZDControllerLoader::setOverrideAssetFileSuffix("Test");
    root_ = ns::make<ui::ViewController>();
    stack_ = ZDFramedNavigationController::withRoot(root_);
    stack_->view();
  }

  void TearDown() override {
    ZDControllerLoader::setOverrideClassNamePrefix(std::nullopt);
    ZDControllerLoader::setOverrideAssetFileSuffix(std::nullopt);
    ZDControllerLoader::unregisterController("TestPlayedGameController");
    ui::ClassRegistry::unregisterClass("TestPlayedGameController");
    stack_ = nullptr;
    root_ = nullptr;
    FeaturedGameBanner::TearDown();
  }

  // The two texts decide what a tap does: an application id opens the game's description, an
  // action name opens a discovery page, and with both empty nothing opens. Title and placement are
  // the same for each link made here.
  static ns::Ref<ZDGameDiscoveryImageHyperlink> link(const std::string& application, const std::string& action) {
    auto made = ns::make<ZDGameDiscoveryImageHyperlink>();
    made->setTargetApplicationIPurchaseId(application);
    made->setTargetDiscoveryActionName(action);
    made->setTargetDiscoveryPageTitle("Top Picks");
    made->setAppBannerPlacement("top");
    return made;
  }

  ns::Ref<ui::ViewController> root_;
  ns::Ref<ZDFramedNavigationController> stack_;
};

TEST_F(ImageLinkTaps, ATapOpensTheGamesDescriptionOrTheDiscoveryPageAndNothingWithoutALink) {
  ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("GameDiscoveryImageHyperlink");
  auto* cell = dynamic_cast<ZDGameDiscoveryImageHyperlinkCell*>(loaded.get());
  ASSERT_NE(cell, nullptr) << "loaded by its name";
  ASSERT_NE(cell->imageView(), nullptr);
  cell->setBannerProvider(root_.get());
  ASSERT_EQ(cell->bannerProvider(), nullptr) << "a plain page provides no banner";

  // A cell in no stack and without a table opens nothing; the views under it hear a cancel, so that
  // a table selects no row of its own.
  auto under = ns::make<TouchRecorder>();
  // Makes the recorder the cell's parent, so that it receives the touches the cell passes on.
  under->addSubview(loaded);
  cell->changeResource(link("555", ""));
  cell->touchesEnded({ui::Touch{}});
  EXPECT_EQ(stack_->viewControllers().size(), 1u);
  EXPECT_EQ(under->heard, std::vector<std::string>{"cancelled"});

  // The stack is handed in directly this time, so the same link that opened nothing above now
  // pushes its page. The placement "top" arrives there with the cell's own prefix, as
  // "gameDiscoveryImageHyperlink_top".
  cell->onCellWasClicked(stack_.get());
  auto* description = dynamic_cast<ZDApplicationDescriptionController*>(stack_->topViewController());
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->resourceId(), "555");
  EXPECT_EQ(description->appBannerPlacement(), std::optional<std::string>("gameDiscoveryImageHyperlink_top"));

  cell->changeResource(link("", "rivez_five"));
  cell->onCellWasClicked(stack_.get());
  auto* discovery = dynamic_cast<DiscoveryPageStandIn*>(stack_->topViewController());
  ASSERT_NE(discovery, nullptr) << "a category link loads \"PlayedGame\"";
  EXPECT_EQ(discovery->targetDiscoveryPageName, "rivez_five");
  EXPECT_EQ(discovery->navigationItem().title(), "Top Picks");

  // Counted after both pages were pushed, so the check below compares with the stack as it stands
  // and would notice one more page from either tap.
  const size_t pages = stack_->viewControllers().size();
  cell->changeResource(link("", ""));
  cell->onCellWasClicked(stack_.get());
  cell->changeResource(nullptr);
  cell->onCellWasClicked(stack_.get());
  EXPECT_EQ(stack_->viewControllers().size(), pages) << "no link, no resource: nothing opens";
}

TEST_F(ImageLinkTaps, TheBannersTapUsesItsPagesStackAndShowsTheLinksPicture) {
  // The game's tab's own page provides the banner: a tap there opens on the tab.
  scriptLinks({{"/a.png", 5}});
  ZDFramedNavigationController* tab = openGameTab();
  ASSERT_TRUE(waitForLinks());
  ZDFeaturedGameCell* cell = banner();
  ASSERT_NE(cell, nullptr);
  auto* shown = dynamic_cast<ZDGameDiscoveryImageHyperlink*>(cell->resource());
  ASSERT_NE(shown, nullptr);
  // The scripted reply names no target, so one is set on the shown link itself. The cell holds
  // this same object and finds the id when it is tapped.
  shown->setTargetApplicationIPurchaseId("777");
  cell->touchesEnded({ui::Touch{}});
  // Looks at the tab's stack and not at the fixture's own stack_, since the page that provides the
  // banner belongs to the tab.
  auto* description = dynamic_cast<ZDApplicationDescriptionController*>(tab->topViewController());
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->resourceId(), "777");

  // The plain link cell loads its link's picture unscaled and centred.
  scriptPictures({{"/a.png", {40, 160, 60, 255}}});
  ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("GameDiscoveryImageHyperlink");
  auto* linkCell = dynamic_cast<ZDGameDiscoveryImageHyperlinkCell*>(loaded.get());
  ASSERT_NE(linkCell, nullptr);
  auto pictured = link("555", "");
  pictured->setImageUrl(pictureUrl("/a.png"));
  linkCell->changeResource(pictured);
  EXPECT_EQ(linkCell->imageView()->imageUrl(), pictureUrl("/a.png"));
  // The download arrives in real time while the interface runs on the manual clock, so each check
  // moves that clock a little.
  EXPECT_TRUE(waitFor([&] {
    advance(0.1);
    return linkCell->imageView()->image() != nullptr;
  }));
  EXPECT_TRUE(linkCell->imageView()->useSharpCorners());
  EXPECT_TRUE(linkCell->imageView()->unframed());
  EXPECT_FALSE(linkCell->imageView()->shouldScaleImageToFillRect());
  EXPECT_EQ(linkCell->imageView()->contentMode(), ui::ContentMode::Center);
  linkCell->setFrame(ui::Rect::make(0, 0, 308, 42));
  // Called directly, as the cell is in no window whose layout pass would do it. The picture's view
  // must then fill the whole cell, although the picture inside stays unscaled.
  linkCell->layoutSubviews();
  EXPECT_EQ(linkCell->imageView()->frame(), ui::Rect::make(0, 0, 308, 42));
}

}  // namespace
