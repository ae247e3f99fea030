// Scores near the player over the running game with the real client: the scores page's map button
// opens "Near Me", which asks the stand-in for the board's scores around the server's choice of
// centre and shows them as pins; a pin's callout button opens the scorer's profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/plat/input/LocationSource.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/pages/scores/ZDHighScoreAnnotation.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/pages/scores/ZDHighScoreMapViewController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/context/GoldenImage.h"

namespace {

constexpr const char* kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr const char* kScoresPath = "/client_applications/@me/high_scores.xml";

// Builds one score entry. The score value follows from the id, 1000 - id, so id 2 scores 998,
// while the rank is passed separately and need not agree with it. Coordinates are written with six
// decimals, -0.12 as "-0.120000". The name goes in unescaped, so it must not hold XML markup
// characters.
std::string score(int id, const std::string& userId, const std::string& name, int rank, double latitude,
                  double longitude) {
  return "<high_score><id>" + std::to_string(id) + "</id><score>" + std::to_string(1000 - id) + "</score><rank>" +
         std::to_string(rank) + "</rank><lat>" + std::to_string(latitude) + "</lat><lng>" +
         std::to_string(longitude) + "</lng><user><id>" + userId + "</id><name>" + name + "</name></user></high_score>";
}

class HighScoreMapOverGame : public ClientOverGame {
 protected:
  // The location answer is static and would carry over into later tests of the same process, so it
  // is reset here, after the dashboard that may use it is gone.
  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    plat::LocationSource::setAnswer({});
    ClientOverGame::TearDown();
  }

  // The parameters of the last score request besides the road's own.
  std::map<std::string, std::string> lastScoreRequest() {
    // Starts afresh at each matching request, so only the last one's parameters remain. The map is
    // empty when no score request was made, and a name sent twice keeps its last value.
    std::map<std::string, std::string> result;
    for (const standin::RecordedRequest& request : environment().server().requests()) {
      if (request.path != kScoresPath) continue;
      result.clear();
      for (const auto& [name, value] : request.parameters) {
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test: "oauth_token" is dropped and "radius" stays.
        const bool road = name.rfind("oauth_", 0) == 0 || name.rfind("info_", 0) == 0 || name == "session_id";
        if (!road) result[name] = value;
      }
    }
    return result;
  }
};

TEST_F(HighScoreMapOverGame, TheMapButtonShowsTheScoresNearThePlayerAsPinsAndACalloutOpensTheScorer) {
  ZuraDuzav::setUserDistanceUnit(2);
  // The player stands exactly where the "Me" score is placed further down, which gives that pin
  // its 0.0 miles.
  plat::LocationSource::setAnswer({plat::LocationSource::Outcome::Fix, plat::Location(51.5, -0.12)});
  ZuraDuzav::startLocationManagerIfAllowed();
  // The fix has to arrive before the scores page opens, because the map button is expected only
  // once the player's location is known.
  ASSERT_TRUE(runUntil([] { return ZuraDuzav::getUserLocation().has_value(); }));

  // The id 11 given here is the leaderboard_id expected in the map's request.
  script("/client_applications/901/leaderboards.xml",
         std::string(kXml) + "<resources><leaderboard><id>11</id><name>Free kicks</name><active>true</active>"
                             "<visible>true</visible></leaderboard></resources>");
  // The map asks the same path as the scores page, so its own reply is scripted only after this
  // page has finished loading; scripted here, it could answer the wrong page.
  const std::string everyone = std::string(kXml) +
                               "<resource_sections><resource_section><name>Everyone</name><identifier>everyone"
                               "</identifier><resources>" +
                               score(1, "77", "Ada", 1, 0, 0) + "</resources></resource_section></resource_sections>";
  script(kScoresPath, everyone);
  script(kScoresPath, everyone);

  VyrZuraDuzav::LaunchDashboardOnAchievements();
  GameTestContext::Get().RunFrames(40);
  ui::NavigationController* tab = ZuraDuzav::getActiveNavigationController();
  ASSERT_NE(tab, nullptr);
  auto* profile = dynamic_cast<ZDGameProfileController*>(tab->viewControllers().front().get());
  ASSERT_NE(profile, nullptr);
  // Takes off the page the launcher pushed, without a slide to wait for, so that the leaderboards
  // open from the profile. The profile is the root and stays on the stack, which keeps the pointer
  // taken above valid.
  tab->popToRootViewControllerAnimated(false);
  profile->pressedLeaderboards();
  auto* boards = topPage<ZDLeaderboardController>();
  ASSERT_NE(boards, nullptr);
  // The sections are empty until the server's reply has been read, and only then is there a first
  // cell to fetch.
  ASSERT_TRUE(runUntil([&] { return boards->sections().has_value(); }));
  ns::Ref<ns::Object> first = boards->getCellAtIndexPath(ui::IndexPath{0, 0});
  boards->onCellWasClicked(first.get(), ui::IndexPath{0, 0});
  auto* scores = topPage<ZDHighScoreController>();
  ASSERT_NE(scores, nullptr);
  // Both conditions are needed: a page that has not begun to load is not loading either, so the
  // sections show that a reply has come in.
  ASSERT_TRUE(runUntil([&] { return !scores->loadingInProcess() && scores->sections().has_value(); }));

  // The player's own score must carry this id for the map to find it as the user's annotation.
  const std::string me = ZuraDuzav::lastLoggedInUserId();
  ASSERT_FALSE(me.empty());
  // Ada lies 0.03 degrees north and 0.2 east of the player, about 2.1 and 8.6 miles at this
  // latitude, together about 8.8. Bo lies 0.06 south and 0.18 west, about 4.1 and 7.7 miles, which
  // also comes to about 8.8, so the two pins differ in place but share a distance.
  script(kScoresPath, std::string(kXml) + "<resources>" + score(2, me, "Me", 3, 51.5, -0.12) +
                          score(3, "77", "Ada", 1, 51.53, 0.08) + score(4, "78", "Bo", 14, 51.44, -0.3) +
                          "</resources>");
  ui::BarButtonItem* mapButton = scores->navigationItem().rightBarButtonItem();
  ASSERT_NE(mapButton, nullptr) << "online, sharing and a location: the map button shows";
  ASSERT_TRUE(mapButton->sendAction());

  auto* map = topPage<ZDHighScoreMapViewController>();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(runUntil([&] { return map->receivedScores(); }));
  EXPECT_EQ(map->title(), "Near Me");
  // Compared as a whole map, so an extra parameter fails the test just as a missing one does.
  EXPECT_EQ(lastScoreRequest(), (std::map<std::string, std::string>{{"geolocation", "1"},
                                                                     {"page", "1"},
                                                                     {"leaderboard_id", "11"},
                                                                     {"radius", "100"},
                                                                     {"map_me", "location"}}));
  std::vector<std::string> titles;
  for (const auto& pin : map->annotations()) titles.push_back(pin->title() + " / " + pin->subtitle());
  // The pins keep the order of the reply, not that of the ranks, which run 3, 1, 14.
  EXPECT_EQ(titles, (std::vector<std::string>{"Me [0.0 miles] / Rank in area 3. 998",
                                              "Ada [8.8 miles] / Rank in area 1. 997",
                                              "Bo [8.8 miles] / Rank in area 14. 996"}));
  // Asserted because the lines below index the pins up to the second.
  ASSERT_EQ(map->annotations().size(), 3u);
  EXPECT_EQ(map->annotations()[0].get(), map->annotationForUser());

  map->mapView()->selectAnnotation(*map->annotationForUser(), false);
  // A few frames let the map lay out the callout before it is looked up and captured.
  GameTestContext::Get().RunFrames(5);
  ASSERT_NE(map->mapView()->calloutView(), nullptr);
  golden_image::WritePng(std::filesystem::path(TEST_BINARY_DIR) / "high_score_map_over_game.png", captureAfter(1));

  ZDHighScoreAnnotation& ada = *map->annotations()[1];
  map->mapView()->selectAnnotation(ada, false);
  GameTestContext::Get().RunFrames(5);

  ui::MapAnnotationView* pinView = map->mapView()->viewForAnnotation(ada);
  ASSERT_NE(pinView, nullptr);
  auto* disclosure = dynamic_cast<ui::Control*>(pinView->rightCalloutAccessoryView());
  ASSERT_NE(disclosure, nullptr);
  // Sends the button's event straight to its targets without a touch, so this covers what the
  // button does, not whether a finger can reach it.
  disclosure->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  auto* scorer = topPage<ZDProfileController>();
  ASSERT_NE(scorer, nullptr) << "the callout's button opens the scorer's profile";
}

}  // namespace
