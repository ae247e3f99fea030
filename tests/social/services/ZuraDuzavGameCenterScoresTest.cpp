// The merged leaderboard pages: Game Center scores ranked among the client's, the sectioned page
// ("Friends", "Everyone"), the cut to 25 and the ranks written into the first section, and whether
// Game Center scores are still loading.
#include <gtest/gtest.h>

#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "social/services/scores/ZDHighScore.h"
#include "tests/social/services/ZDGameCenterFixture.h"

namespace {

using gamecenter_test::GameCenterBridge;

// Loads Game Center scores into ZuraDuzav and checks how they are merged with the client's own
// pages. The helpers build scores, pages and titled sections, and turn results into short strings
// that can be compared. A client score and a Game Center score count as the same when value and
// whole second agree, so the base time below is shared by both kinds. Loading is asynchronous: the
// run loop has to run before a merge can see the scores.
constexpr double kNow = 1800000000.0;

gk::Score gameCenterScore(long long value, double second, const std::string& player) {
  gk::Score score("gc.classic");
  score.setValue(value);
  score.setDate(ns::Date(second));
  score.setPlayerID(player);
  return score;
}

// The default second 0 lies far from the Game Center dates used here, so a score built without a
// second is not taken for a duplicate.
ns::Ref<ZDHighScore> clientScore(const std::string& id, long long value, unsigned second = 0) {
  auto score = ns::make<ZDHighScore>();
  score->setResourceId(id);
  score->setScore(value);
  score->setGameCenterSecondsText(std::to_string(second));
  return score;
}

ns::Ref<ZDPaginatedSeries> page(const std::vector<ns::Ref<ZDHighScore>>& scores) {
  ZDPaginatedSeries::Objects objects(scores.begin(), scores.end());
  return ZDPaginatedSeries::paginatedSeriesFromArray(objects);
}

ns::Ref<ZDTableSectionDescription> section(const std::string& title, ns::Ref<ZDPaginatedSeries> scores) {
  auto description = ns::make<ZDTableSectionDescription>();
  description->setTitle(title);
  description->setPage(std::move(scores));
  return description;
}

// "value:rank:origin" per score, origin "gc" for Game Center scores and the resource id otherwise.
std::vector<std::string> describe(const ZDPaginatedSeries& series) {
  std::vector<std::string> lines;
  for (const ns::Ref<ns::Object>& object : series) {
    const auto* score = dynamic_cast<const ZDHighScore*>(object.get());
    if (score == nullptr) continue;
    lines.push_back(std::to_string(score->score()) + ":" + std::to_string(score->rank()) + ":" +
                    (score->gameCenterId() ? "gc" : score->resourceId().value_or("?")));
  }
  return lines;
}

std::vector<std::string> titles(const ZDPaginatedSeries& series) {
  std::vector<std::string> result;
  for (const ns::Ref<ns::Object>& object : series) {
    // The cast is unchecked, so the series may hold nothing but sections.
    result.push_back(static_cast<const ZDTableSectionDescription*>(object.get())->title().value_or("?"));
  }
  return result;
}

// Returns a reference into the section, so the series has to outlive its use. The index must point
// at a section that has a page.
const ZDPaginatedSeries& sectionPage(const ZDPaginatedSeries& series, size_t index) {
  return *static_cast<const ZDTableSectionDescription*>(series.objectAtIndex(index).get())->page();
}

class GameCenterScores : public GameCenterBridge {
 protected:
  void SetUp() override {
    GameCenterBridge::SetUp();
    startServices();
    // The board is defined before Game Center starts. It ties the client's board "1" to
    // "gc.classic", under which the scores are recorded.
    defineBoard("1");
    startGameCenter();
  }

  static void loadGameCenter(std::vector<gk::Score> scores) {
    // The scores are recorded for scope 2, the same scope that the merges below ask for.
    gk::GameCenterRecords::shared().setScores("gc.classic", 2, std::move(scores));
    ZuraDuzav::loadGameCenterScores("1");
    ns::RunLoop::main().runUntilIdle();
  }
};

TEST_F(GameCenterScores, MergingRanksBothListsAndListsTheClientsOwnScoreOnce) {
  struct Case {
    const char* name;
    std::vector<gk::Score> gameCenter;
    std::vector<ns::Ref<ZDHighScore>> client;
    std::vector<std::string> expected;
  };
  // In the first case the date ends in .75 and is cut to the whole second, which equals the
  // client's, so 500 is listed once, under the client's id. Five seconds apart, both stay and take
  // ranks 1 and 2 instead of sharing one. In the last case 900 and 800 fall into the same second,
  // and the later entry wins although it is lower.
  const std::vector<Case> cases = {
      {"same second and value: the client's",
       {gameCenterScore(500, kNow + 0.75, "G:1"), gameCenterScore(300, kNow + 9, "G:2")},
       {clientScore("11", 500, static_cast<unsigned>(kNow))},
       {"500:1:11", "300:2:gc"}},
      {"same value, other second: both, the client's first",
       {gameCenterScore(500, kNow + 5, "G:3")},
       {clientScore("11", 500, static_cast<unsigned>(kNow))},
       {"500:1:11", "500:2:gc"}},
      {"interleaved by value",
       {gameCenterScore(100, kNow + 1, "G:4"), gameCenterScore(700, kNow + 2, "G:5")},
       {clientScore("11", 600), clientScore("12", 200)},
       {"700:1:gc", "600:2:11", "200:3:12", "100:4:gc"}},
      {"a later score of the same second replaces the earlier one",
       {gameCenterScore(900, kNow + 0.1, "G:6"), gameCenterScore(800, kNow + 0.2, "G:7")},
       {},
       {"800:1:gc"}},
  };
  for (const Case& c : cases) {
    // Each load replaces the scores of the case before, so the cases do not affect one another.
    loadGameCenter(c.gameCenter);
    ns::Ref<ZDPaginatedSeries> merged = ZuraDuzav::_combineGameCenterScope(2, page(c.client).get());
    EXPECT_EQ(describe(*merged), c.expected) << c.name;
  }
}

TEST_F(GameCenterScores, OneGlobalSectionIsFollowedByFriendsAndEveryone) {
  loadGameCenter({gameCenterScore(900, kNow, "G:5")});
  auto globals = ZDPaginatedSeries::paginatedSeries();
  globals->addObject(section("Near you", page({clientScore("11", 500), clientScore("12", 400)})));
  ns::Ref<ZDPaginatedSeries> combined =
      ZuraDuzav::combinedGameCenterForLeaderboardId("1", 2, *globals, *page({clientScore("21", 450)}));
  EXPECT_EQ(titles(*combined), (std::vector<std::string>{"Near you", "Friends", "Everyone"}));
  // This section holds the Game Center score alone; the 500 and 400 from "Near you" are not merged
  // into it.
  EXPECT_EQ(describe(sectionPage(*combined, 2)), (std::vector<std::string>{"900:1:gc"}));
  // The friends' page is passed through unranked, so its score keeps rank 0.
  EXPECT_EQ(describe(sectionPage(*combined, 1)), (std::vector<std::string>{"450:0:21"}));
}

TEST_F(GameCenterScores, TheSecondSectionIsMergedAndTheFirstSectionTakesItsRanks) {
  loadGameCenter({gameCenterScore(900, kNow, "G:5")});
  std::vector<ns::Ref<ZDHighScore>> everyone;
  // Gives 40 scores from 800 down to 761 with ids 100 to 139. Id 105 therefore has 795, the same
  // score as in the section "You".
  for (int index = 0; index < 40; ++index) everyone.push_back(clientScore(std::to_string(100 + index), 800 - index));
  auto globals = ZDPaginatedSeries::paginatedSeries();
  globals->addObject(section("You", page({clientScore("105", 795)})));
  globals->addObject(section("Top", page(everyone)));
  ns::Ref<ZDPaginatedSeries> combined =
      ZuraDuzav::combinedGameCenterForLeaderboardId("1", 2, *globals, *ZDPaginatedSeries::paginatedSeries());
  // "Friends" is placed between the two given sections, which moves the merged one to index 2.
  EXPECT_EQ(titles(*combined), (std::vector<std::string>{"You", "Friends", "Top"}));
  const ZDPaginatedSeries& top = sectionPage(*combined, 2);
  EXPECT_EQ(top.count(), 25u) << "41 merged scores are cut to 25";
  EXPECT_EQ(describe(top).front(), "900:1:gc");
  EXPECT_EQ(describe(top)[1], "800:2:100");
  // The Game Center score takes rank 1 and 800 takes rank 2, so 795, five places further down, has
  // rank 7.
  EXPECT_EQ(describe(sectionPage(*combined, 0)), (std::vector<std::string>{"795:7:105"}))
      << "the player's own score takes its merged rank";
  // The cut has to work on a separate page, because the caller still owns and uses this one.
  EXPECT_EQ(sectionPage(*globals, 1).count(), 40u) << "the caller's page is not cut";
}

TEST_F(GameCenterScores, WithoutSectionsOrMappingOnlyFriendsRemain) {
  writeMapping("{}");
  // Game Center is released and started again so that the emptied mapping takes effect.
  ZuraDuzav::releaseGameCenter();
  startGameCenter();
  ns::Ref<ZDPaginatedSeries> combined = ZuraDuzav::combinedGameCenterForLeaderboardId(
      "1", 2, *ZDPaginatedSeries::paginatedSeries(), *page({clientScore("21", 450)}));
  EXPECT_EQ(titles(*combined), std::vector<std::string>{"Friends"});
}

TEST_F(GameCenterScores, ScoresCountAsLoadedExceptWhileThatBoardsScopeLoads) {
  EXPECT_TRUE(ZuraDuzav::isGameCenterScoreLoadedForLeaderboardId("1", 2)) << "nothing loaded yet";
  // Holding the answers back freezes the load halfway, so that the state in between can be
  // observed.
  gk::AnswerQueue::shared().setHolding(true);
  ZuraDuzav::loadGameCenterScores("1");
  EXPECT_FALSE(ZuraDuzav::isGameCenterScoreLoadedForLeaderboardId("1", 2));
  // One load call covers scope 0 as well as scope 2, so both report that they are loading.
  EXPECT_FALSE(ZuraDuzav::isGameCenterScoreLoadedForLeaderboardId("1", 0));
  EXPECT_TRUE(ZuraDuzav::isGameCenterScoreLoadedForLeaderboardId("2", 2)) << "another board";
  gk::AnswerQueue::shared().releaseHeld();
  // Released answers arrive through the main run loop, so it has to run before the state changes.
  ns::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(ZuraDuzav::isGameCenterScoreLoadedForLeaderboardId("1", 2));
}

}  // namespace
