// The scores map against the stand-in: the pins a reply gives (colours, badges, titles), the zoom
// that holds every pin, the refresh button's rules on a scripted map, the refresh's mode and
// radius, and a failed request.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/plat/files/Paths.h"
#include "platform/plat/input/LocationSource.h"
#include "platform/ui/drawing/PngEncoder.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/pages/scores/ZDHighScoreAnnotation.h"
#include "social/pages/scores/ZDHighScoreMapViewController.h"
#include "social/services/scores/ZDHighScore.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/session/ZDSessionFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using session_test::SessionFixture;

constexpr const char* kScoresPath = "/client_applications/@me/high_scores.xml";
constexpr const char* kBoardId = "11";

// One score of the reply; no user id: a score without a user.
struct Score {
  std::string userId;
  std::string name;
  int rank;
  long long points;
  double latitude;
  double longitude;
};

// Writes the scores in list order with ids counted from 1. std::to_string gives a double six
// decimals, so 0.45 travels as 0.450000. Names go in unescaped, so an ampersand or an angle
// bracket in one would break the XML.
std::string reply(const std::vector<Score>& scores) {
  std::string body = "<?xml version=\"1.0\"?><resources>";
  int id = 1;
  for (const Score& score : scores) {
    body += "<high_score><id>" + std::to_string(id++) + "</id><score>" + std::to_string(score.points) +
            "</score><rank>" + std::to_string(score.rank) + "</rank><lat>" + std::to_string(score.latitude) +
            "</lat><lng>" + std::to_string(score.longitude) + "</lng>";
    if (!score.userId.empty()) body += "<user><id>" + score.userId + "</id><name>" + score.name + "</name></user>";
    body += "</high_score>";
  }
  return body + "</resources>";
}

class HighScoreMap : public SessionFixture {
 protected:
  // The base fixture is set up before anything here touches the account, the board or the
  // location. Placing the player pumps the run loop until the fix has arrived, so a test body
  // starts from a known location.
  void SetUp() override {
    SessionFixture::SetUp();
    ns::RunLoop::main().setClock(nullptr);
    withAccount();
    goOnline();
    defineBoard(kBoardId);
    // Unit 2 makes the pin titles read in miles, 0 in kilometres. The first test ends with the
    // unit at 0, so it is set again before each test.
    ZuraDuzav::setUserDistanceUnit(2);
    placePlayer(0.5, 0.5);
    // The badges' left caps, so that a badge tells its colour by its image.
    for (const char* name : {"ZDBadgeLeftRed.png", "ZDBadgeLeftGreen.png"}) {
      // Both files get the same picture of a single colour. badgeColour() goes by the image's
      // name, so the pixels themselves don't matter.
      std::optional<ns::Data> png = ui::encodePng(ui_test::paintedPixels(2, 2, [](int, int) {
        return std::array<std::uint8_t, 4>{200, 0, 0, 255};
      }));
      ASSERT_TRUE(png);
      // The stream is a temporary that closes at the end of the statement, so the file is complete
      // before a page loads it. Binary mode keeps the PNG bytes from newline translation.
      std::ofstream(plat::Paths::bundleRoot() / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
    }
  }

  void TearDown() override {
    // Lets go of the last page stack before the session is torn down, then clears the location
    // answer, which is static and would otherwise carry over into the next test.
    stack_ = nullptr;
    plat::LocationSource::setAnswer({});
    SessionFixture::TearDown();
  }

  // The player's location from here on (a fix of the tracker).
  static void placePlayer(double latitude, double longitude) {
    plat::LocationSource::setAnswer({plat::LocationSource::Outcome::Fix, plat::Location(latitude, longitude)});
    ZuraDuzav::startLocationManagerIfAllowed();
    // Waits for exactly these values, so a call in the middle of a test doesn't stop at the
    // location placed before. ASSERT returns from the function without a value, which is why this
    // helper has to return void.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] {
      std::optional<plat::Location> location = ZuraDuzav::getUserLocation();
      return location && location->latitude() == latitude && location->longitude() == longitude;
    }));
  }

  // Has to run before the page sends its request, since the reply is what the server will answer
  // with.
  void scriptScores(const std::string& body, int status = 200) {
    standin::ScriptedReply scripted;
    scripted.path = kScoresPath;
    scripted.status = status;
    scripted.headers = {{"Content-Type", "application/xml"}};
    scripted.body = body;
    server_.scriptReply(scripted);
  }

  // The map page of the board, shown as the root of a page stack.
  ns::Ref<ZDHighScoreMapViewController> openMap() {
    // A page of another class makes the cast null. This function returns a value, so it can't use
    // ASSERT; it hands back null and the caller asserts on the page.
    auto page = ns::Ref<ZDHighScoreMapViewController>(
        dynamic_cast<ZDHighScoreMapViewController*>(ZDControllerLoader::load("Mapping").get()));
    EXPECT_NE(page, nullptr);
    if (!page) return nullptr;
    page->setLeaderboard(kBoardId);
    // Assigning stack_ drops the stack of an earlier call, so a test that loops over cases holds
    // on to the newest map alone.
    stack_ = ZDNavigationController::navigationControllerWithRoot(ns::Ref<ui::ViewController>(page.get()));
    // No window shows the page here, so the view is loaded and the two appearance calls are made
    // by hand, in the order a shown page gets them.
    page->view();
    page->viewWillAppear(false);
    page->viewDidAppear(false);
    EXPECT_NE(page->mapView(), nullptr);
    return page;
  }

  // Find Me with the reply; true once its pins are placed.
  bool findMeWith(ZDHighScoreMapViewController& page, const std::vector<Score>& scores) {
    // A second call on the same page counts on findMe() clearing receivedScores(); otherwise the
    // wait would end at once on the scores of the reply before.
    scriptScores(reply(scores));
    page.findMe();
    return test_support::pumpMainRunLoopUntil([&] { return page.receivedScores(); });
  }

  // The parameters of the last score request besides the road's own.
  std::map<std::string, std::string> lastScoreRequest() const {
    // Goes through the requests in order and starts afresh at each score request, so the last one
    // remains. After Find Me and then Refresh that is the request of Refresh. With no score
    // request the map is empty.
    std::map<std::string, std::string> result;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path != kScoresPath) continue;
      result.clear();
      for (const auto& [name, value] : request.parameters) {
        // rfind with position 0 matches at the start of the name alone, so a parameter that merely
        // contains info_ further on stays in the result.
        const bool road = name.rfind("oauth_", 0) == 0 || name.rfind("info_", 0) == 0 || name == "session_id";
        if (!road) result[name] = value;
      }
    }
    return result;
  }

  // Uses up the region changes a zoom keeps the refresh button hidden for.
  static void settle(ZDHighScoreMapViewController& page) {
    // Setting the centre to where it already is counts as a region change but leaves the view in
    // place, so the view still matches the loaded area afterwards.
    for (int change = 0; change < ZDHighScoreMapViewController::kZoomRegionChanges; ++change)
      page.mapView()->setCenterCoordinate(page.mapView()->centerCoordinate(), false);
  }

  // True needs a button that is both visible and enabled, so a visible but disabled one is
  // reported as not shown.
  static bool refreshShown(const ZDHighScoreMapViewController& page) {
    return !page.refreshButton()->isHidden() && page.refreshButton()->isEnabled();
  }

  // Uses one span for latitude and longitude, and no animation, so the tests can check the button
  // right after the call.
  static void showRegion(ZDHighScoreMapViewController& page, double latitude, double longitude, double span) {
    page.mapView()->setRegion({{latitude, longitude}, {span, span}}, false);
  }

  // Without an image the answer is "none", and an image of neither colour gives its own name, so a
  // failed comparison tells what was found.
  static std::string badgeColour(const ZDHighScoreAnnotation& pin) {
    const ui::Image* cap = pin.rankBadge().leftCap()->image().get();
    const std::string image = cap != nullptr ? cap->name() : "none";
    return image.find("Red") != std::string::npos ? "red" : image.find("Green") != std::string::npos ? "green" : image;
  }

  // Keeps the page stack of the latest openMap() alive; the failed request's test also reads the
  // loading screen from it.
  ns::Ref<ZDNavigationController> stack_;
};

TEST_F(HighScoreMap, FindMeAsksAroundThePlayerAndEachPinShowsItsColourRankTitleAndSubtitle) {
  ns::Ref<ZDHighScoreMapViewController> page = openMap();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "Near Me");
  ASSERT_NE(page->findMeButton(), nullptr);
  EXPECT_EQ(page->findMeButton()->title(), "Find Me");
  EXPECT_TRUE(page->refreshButton()->isHidden());
  // User 42 is the player. The other scores bring a rank of two digits and one without user or
  // rank.
  scriptScores(reply({{"42", "Kicker 42", 3, 500, 0.5, 0.5},
                      {"77", "Ada", 2, 900, 0.6, 0.4},
                      {"78", "Bo", 12, 100, 0.5, 0.8},
                      {"", "", 0, 50, 0.45, 0.45}}));
  // Goes through the button instead of calling findMe(), so the link from the button to the
  // request is tested too.
  ASSERT_TRUE(page->findMeButton()->sendTouchUpInside());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->receivedScores(); }));
  // Compares the whole map, so an unexpected parameter fails the test just as a missing one does.
  EXPECT_EQ(lastScoreRequest(), (std::map<std::string, std::string>{{"geolocation", "1"},
                                                                     {"page", "1"},
                                                                     {"leaderboard_id", kBoardId},
                                                                     {"radius", "100"},
                                                                     {"lat", "0.500000"},
                                                                     {"lng", "0.500000"},
                                                                     {"map_me", "location"}}));
  ASSERT_EQ(page->annotations().size(), 4u);
  EXPECT_EQ(page->annotations()[0].get(), page->annotationForUser()) << "the player's score moves the own pin";
  EXPECT_EQ(page->mapView()->annotations().size(), 4u);

  struct Expected {
    std::string colour;
    std::string badge;
    std::string miles;
    std::string kilometres;
    std::string subtitle;
  };
  // The player's pin is red, the others green. Rank 12 is a dash in the badge but stands in full
  // in the subtitle, and rank 0 reads "No Score" although the reply gives 50 points. Ada is 0.1
  // degree off both ways, about 0.141 degree in all, which at some 69.1 miles a degree makes 9.8
  // miles. Without a user the name is empty, so the title starts with the space.
  const std::vector<Expected> expected = {
      {"red", "3", "Kicker 42 [0.0 miles]", "Kicker 42 [0.0 kms]", "Rank in area 3. 500"},
      {"green", "2", "Ada [9.8 miles]", "Ada [15.7 kms]", "Rank in area 2. 900"},
      {"green", "-", "Bo [20.7 miles]", "Bo [33.4 kms]", "Rank in area 12. 100"},
      {"green", "0", " [4.9 miles]", " [7.9 kms]", "No Score"},
  };
  for (size_t index = 0; index < expected.size(); ++index) {
    const ZDHighScoreAnnotation& pin = *page->annotations()[index];
    const Expected& want = expected[index];
    EXPECT_EQ(badgeColour(pin), want.colour) << index;
    EXPECT_EQ(pin.rankBadge().label()->text(), want.badge) << index;
    EXPECT_EQ(pin.subtitle(), want.subtitle) << index;
    // The same pin is read under both units, so its title has to follow the current unit and can't
    // be fixed when the pin is made.
    ZuraDuzav::setUserDistanceUnit(2);
    EXPECT_EQ(pin.title(), want.miles) << index;
    ZuraDuzav::setUserDistanceUnit(0);
    EXPECT_EQ(pin.title(), want.kilometres) << index;
  }
}

TEST_F(HighScoreMap, AnEmptyReplyRemovesEveryPinAndZoomsOnThePlayerWithHalfADegree) {
  ns::Ref<ZDHighScoreMapViewController> page = openMap();
  ASSERT_TRUE(page);
  // These pins lie degrees apart, so the view has to come back from a much wider area when the
  // empty reply arrives.
  ASSERT_TRUE(findMeWith(*page, {{"77", "Ada", 2, 900, 3.0, 4.0}, {"78", "Bo", 4, 800, -2.0, 1.0}}));
  ASSERT_EQ(page->mapView()->annotations().size(), 2u);
  ASSERT_TRUE(findMeWith(*page, {}));
  EXPECT_TRUE(page->annotations().empty());
  EXPECT_TRUE(page->mapView()->annotations().empty());
  const ui::CoordinateRegion region = page->mapView()->region();
  EXPECT_NEAR(region.center.latitude, 0.5, 1e-6);
  EXPECT_NEAR(region.center.longitude, 0.5, 1e-6);
  EXPECT_NEAR(region.span.latitudeDelta, 0.5, 1e-3);
  EXPECT_NEAR(region.span.longitudeDelta, 0.5, 1e-6);
  EXPECT_FALSE(refreshShown(*page));
  // The zoom uses up none of the hidden changes itself; the full count is left for the changes
  // that follow.
  EXPECT_EQ(page->dontShowit(), ZDHighScoreMapViewController::kZoomRegionChanges);
}

TEST_F(HighScoreMap, TheZoomHoldsPinsOnBothSidesOfTheEquatorThePrimeMeridianAndThe180thMeridian) {
  struct Case {
    const char* name;
    double latitude, longitude;
    std::vector<Score> others;
  };
  // In the second case the pins lie at 179.1 and -179.6, which is 1.3 degrees across the 180th
  // meridian, while a plain difference of the numbers would give 358.7.
  const std::vector<Case> cases = {
      {"equator and prime meridian", 0.5, 0.5,
       {{"77", "Ada", 2, 900, -1.0, -1.5}, {"78", "Bo", 4, 800, 1.2, 0.8}, {"79", "Cy", 5, 700, 0.9, -0.2}}},
      {"180th meridian", -0.3, 179.5, {{"77", "Ada", 2, 900, 0.6, -179.6}, {"78", "Bo", 4, 800, -0.9, 179.1}}},
  };
  for (const Case& c : cases) {
    placePlayer(c.latitude, c.longitude);
    ns::Ref<ZDHighScoreMapViewController> page = openMap();
    ASSERT_TRUE(page);
    ASSERT_TRUE(findMeWith(*page, c.others)) << c.name;
    const ui::Size size = page->mapView()->bounds().size;
    for (const ns::Ref<ZDHighScoreAnnotation>& pin : page->annotations()) {
      // Converts the pin's place to points of the map view itself and compares them with its size;
      // a pin right on the edge counts as held.
      const ui::Point point = page->mapView()->convertCoordinateToPoint(pin->coordinate(), page->mapView());
      EXPECT_TRUE(point.x >= 0 && point.x <= size.width && point.y >= 0 && point.y <= size.height)
          << c.name << ": pin at " << pin->coordinate().latitude << ", " << pin->coordinate().longitude
          << " shows at " << point.x << ", " << point.y;
    }
  }
}

TEST_F(HighScoreMap, TheRefreshButtonWaitsOutTheZoomThenShowsWhenTheViewLeavesOrOutgrowsTheLoadedArea) {
  ns::Ref<ZDHighScoreMapViewController> page = openMap();
  ASSERT_TRUE(page);
  ASSERT_TRUE(findMeWith(*page, {}));
  // Three changes after the zoom never show it, however far the view went.
  for (int change = 0; change < 3; ++change) {
    // The centres at latitude 20, 21 and 22 are far outside the loaded area, so nothing but the
    // count of changes can keep the button hidden.
    showRegion(*page, 20.0 + change, 20.0, 0.5);
    EXPECT_FALSE(refreshShown(*page)) << "change " << change;
  }
  showRegion(*page, 20.0, 20.0, 0.5);
  EXPECT_TRUE(refreshShown(*page)) << "the fourth change";

  // A second Find Me restores the loaded area and the full count, which settle() then uses up, so
  // the steps below test the view alone.
  ASSERT_TRUE(findMeWith(*page, {}));
  settle(*page);
  struct Step {
    const char* name;
    double latitude, longitude, span;
    bool shown;
  };
  // The loaded view reaches from 0.25 to 0.75 both ways. Twice or half its span shows the button,
  // 1.2 times doesn't. A centre at 0.73 is inside but 0.02 from the border, so it shows. With 40
  // degrees in view the larger span no longer counts, and the centre decides: 0.5 is inside, 0.9
  // is not. All steps run on one page, so the button also has to hide again.
  const std::vector<Step> steps = {
      {"the loaded view", 0.5, 0.5, 0.5, false},
      {"zoomed out twice", 0.5, 0.5, 1.0, true},
      {"zoomed out a little", 0.5, 0.5, 0.6, false},
      {"zoomed in twice", 0.5, 0.5, 0.25, true},
      {"moved within the border", 0.55, 0.5, 0.5, false},
      {"moved near the border", 0.5, 0.73, 0.5, true},
      {"left the bounds", 1.5, 0.5, 0.5, true},
      {"a continent in view, centre inside", 0.5, 0.5, 40.0, false},
      {"a continent in view, centre outside", 0.5, 0.9, 40.0, true},
  };
  for (const Step& step : steps) {
    showRegion(*page, step.latitude, step.longitude, step.span);
    EXPECT_EQ(refreshShown(*page), step.shown) << step.name;
  }
}

TEST_F(HighScoreMap, BoundsAcrossThe180thMeridianHoldCentresOnBothSides) {
  // Half a degree around 179.9 reaches from 179.65 over the meridian to -179.85. The western
  // border is the larger number, so a plain test for a longitude between the two would hold no
  // centre at all.
  placePlayer(0.0, 179.9);
  ns::Ref<ZDHighScoreMapViewController> page = openMap();
  ASSERT_TRUE(page);
  ASSERT_TRUE(findMeWith(*page, {}));
  settle(*page);
  struct Step {
    const char* name;
    double longitude;
    bool shown;
  };
  for (const Step& step : {Step{"west of the meridian", 179.8, false}, Step{"east of the meridian", -179.95, false},
                           Step{"out to the west", 179.0, true}, Step{"out to the east", -179.0, true}}) {
    showRegion(*page, 0.0, step.longitude, 0.5);
    EXPECT_EQ(refreshShown(*page), step.shown) << step.name;
  }
}

// The mode is "location" with the pin at the player and in view, "score" with the pin in view but
// away from the player, and "no" with neither in view. The tiny view's border is less than a
// hundredth of a mile from its centre, so the radius is raised to 1.
TEST_F(HighScoreMap, RefreshSendsTheModeByWhereThePinAndThePlayerLieAndARadiusOfAtLeastOne) {
  struct Case {
    const char* name;
    double pinLatitude, pinLongitude;  // the player's score
    double viewLatitude, viewLongitude, span;
    std::string mode;
    std::string radius;
  };
  // The player stands at 0.5, 0.5; a view 0.5 degree high near the equator has its nearer border
  // 17.27 miles from its centre.
  const std::vector<Case> cases = {
      {"pin at the player, in view", 0.5, 0.5, 0.5, 0.5, 0.5, "location", "22"},
      {"pin away from the player, both in view", 0.6, 0.6, 0.5, 0.5, 0.5, "score", "22"},
      {"pin in view, the player not", 3.0, 3.0, 3.0, 3.0, 0.5, "score", "22"},
      {"neither in view", 0.5, 0.5, 0.5, 10.0, 0.5, "no", "22"},
      {"a tiny view", 0.5, 0.5, 0.5, 0.5, 0.0001, "location", "1"},
  };
  for (const Case& c : cases) {
    ns::Ref<ZDHighScoreMapViewController> page = openMap();
    ASSERT_TRUE(page);
    ASSERT_TRUE(findMeWith(*page, {{"42", "Kicker 42", 1, 500, c.pinLatitude, c.pinLongitude}})) << c.name;
    showRegion(*page, c.viewLatitude, c.viewLongitude, c.span);
    scriptScores(reply({}));
    // Calls the handler directly: one region change after the zoom still falls into the hidden
    // ones, so the button can't be pressed yet.
    page->_clickedRefresh();
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->receivedScores(); })) << c.name;
    // A copy, because operator[] adds a missing name with an empty value. That fails the
    // comparisons below, and std::stod throws on it.
    std::map<std::string, std::string> request = lastScoreRequest();
    EXPECT_EQ(request["map_me"], c.mode) << c.name;
    EXPECT_EQ(request["radius"], c.radius) << c.name;
    // The request goes out around the centre of the view, not around the player. The tolerance
    // leaves room for the six decimals of the text.
    EXPECT_NEAR(std::stod(request["lat"]), c.viewLatitude, 1e-5) << c.name;
    EXPECT_NEAR(std::stod(request["lng"]), c.viewLongitude, 1e-5) << c.name;
  }
}

TEST_F(HighScoreMap, AFailedRequestTakesTheLoadingScreenAwayAndFindMeStillWorks) {
  ns::Ref<ZDHighScoreMapViewController> page = openMap();
  ASSERT_TRUE(page);
  scriptScores("<errors/>", 500);
  page->findMe();
  // Read before the run loop turns again, so findMe() has to put the loading screen up within the
  // call itself.
  EXPECT_NE(stack_->loadingController(), nullptr) << "the request shows the loading screen";
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return stack_->loadingController() == nullptr; }));
  EXPECT_FALSE(page->receivedScores());
  // Uses the same page again, so a failed request must leave nothing behind that blocks the next
  // one.
  ASSERT_TRUE(findMeWith(*page, {{"77", "Ada", 2, 900, 0.6, 0.4}}));
  EXPECT_EQ(page->mapView()->annotations().size(), 1u);
  EXPECT_EQ(stack_->loadingController(), nullptr);
}

}  // namespace
