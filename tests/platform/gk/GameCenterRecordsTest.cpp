// The Game Center records: sign-in, friends, score reports, achievements, scripted score lists and
// aliases, each answering on the main run loop and never inside the call.
#include <gtest/gtest.h>

#include "platform/gk/Achievement.h"
#include "platform/gk/AnswerQueue.h"
#include "platform/gk/GameCenterRecords.h"
#include "platform/gk/Leaderboard.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/Player.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

const ns::Error kScriptedError{"GKErrorDomain", 3, "Communications failure"};

class GameCenterRecordsTest : public ::testing::Test {
 protected:
  // Answers still queued are run off first, so that none arrives after the reset and touches the
  // next test's state. The singletons outlive a test: the held-report test, for one, leaves the
  // queue holding.
  void TearDown() override {
    ns::RunLoop::main().runUntilIdle();
    gk::LocalPlayer::localPlayer().reset();
    gk::GameCenterRecords::shared().reset();
    gk::AnswerQueue::shared().reset();
  }
};

gk::Score score(const std::string& category, long long value, const std::string& player) {
  gk::Score made(category);
  made.setValue(value);
  made.setPlayerID(player);
  return made;
}

TEST_F(GameCenterRecordsTest, SignInFollowsTheSettingOrTheScriptedError) {
  struct Case {
    bool signsIn;
    std::optional<ns::Error> error;
    bool signedIn;
  };
  // The third case shows the precedence: a scripted error wins even though signing in is switched
  // on.
  for (const Case& c : {Case{true, std::nullopt, true}, Case{false, std::nullopt, false},
                        Case{true, kScriptedError, false}}) {
    gk::LocalPlayer& player = gk::LocalPlayer::localPlayer();
    player.reset();
    player.setSignsIn(c.signsIn);
    player.setSignInError(c.error);
    // Starts from the opposite of the expected state, so the later check passes only if the answer
    // really changed it.
    player.setAuthenticated(!c.signedIn);
    bool answered = false;
    std::optional<ns::Error> answer;
    player.authenticateWithCompletionHandler([&](const std::optional<ns::Error>& error) {
      answered = true;
      answer = error;
    });
    EXPECT_FALSE(answered) << "answers come later, on the main run loop";
    ns::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(answered);
    EXPECT_EQ(player.isAuthenticated(), c.signedIn);
    // An error comes exactly when sign-in fails, so the second case must produce one although none
    // was scripted. Its content is left open: only a scripted error is compared below.
    EXPECT_EQ(answer.has_value(), !c.signedIn);
    if (c.error) {
      EXPECT_EQ(answer, c.error);
    }
  }
}

TEST_F(GameCenterRecordsTest, FriendsOrTheirError) {
  gk::LocalPlayer& player = gk::LocalPlayer::localPlayer();
  player.setFriends({"G:2", "G:3"});
  std::optional<std::vector<std::string>> friends;
  player.loadFriendsWithCompletionHandler(
      [&](const std::optional<std::vector<std::string>>& ids, const std::optional<ns::Error>&) { friends = ids; });
  ns::RunLoop::main().runUntilIdle();
  ASSERT_TRUE(friends);
  EXPECT_EQ(*friends, (std::vector<std::string>{"G:2", "G:3"}));

  // The friends set above are still there, and the error takes precedence over them. Since the
  // local list still holds two identifiers from the first load, finding it empty afterwards proves
  // the handler was given no list at all, not just an error beside the old one.
  player.setFriendsError(kScriptedError);
  std::optional<ns::Error> error;
  player.loadFriendsWithCompletionHandler(
      [&](const std::optional<std::vector<std::string>>& ids, const std::optional<ns::Error>& e) {
        friends = ids;
        error = e;
      });
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(friends);
  EXPECT_EQ(error, kScriptedError);
}

TEST_F(GameCenterRecordsTest, AHeldScoreReportAnswersOnRelease) {
  gk::AnswerQueue& answers = gk::AnswerQueue::shared();
  answers.setHolding(true);
  gk::GameCenterRecords::shared().setScoreReportError(kScriptedError);
  gk::Score made = score("classic", 420, "G:1");
  std::optional<ns::Error> answer;
  int calls = 0;
  made.reportScoreWithCompletionHandler([&](const std::optional<ns::Error>& error) {
    ++calls;
    answer = error;
  });
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(calls, 0);
  // The report is recorded at once, although its answer is held back and will be an error. Only
  // the answer waits for the release.
  ASSERT_EQ(gk::GameCenterRecords::shared().reportedScores().size(), 1u);
  EXPECT_EQ(gk::GameCenterRecords::shared().reportedScores()[0].value(), 420);
  EXPECT_EQ(answers.heldCount(), 1u);
  answers.releaseHeld();
  ns::RunLoop::main().runUntilIdle();
  // Counting the calls, rather than setting a flag, also catches an answer delivered twice.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answer, kScriptedError);
}

TEST_F(GameCenterRecordsTest, AchievementsKeepTheirBestPercentageAndLoad) {
  // Both reports pass an empty handler, which must be accepted. The lower second figure must not
  // replace the first: 50 then 20 loads as a single record at 50.
  gk::Achievement("kick.first", 50.0).reportAchievementWithCompletionHandler({});
  gk::Achievement("kick.first", 20.0).reportAchievementWithCompletionHandler({});
  std::vector<gk::Achievement> loaded;
  gk::Achievement::loadAchievementsWithCompletionHandler(
      [&](const std::vector<gk::Achievement>& achievements, const std::optional<ns::Error>&) { loaded = achievements; });
  ns::RunLoop::main().runUntilIdle();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].identifier(), "kick.first");
  EXPECT_DOUBLE_EQ(loaded[0].percentComplete(), 50.0);

  gk::GameCenterRecords::shared().setAchievementReportError(kScriptedError);
  std::optional<ns::Error> answer;
  gk::Achievement("kick.second", 100.0).reportAchievementWithCompletionHandler(
      [&](const std::optional<ns::Error>& error) { answer = error; });
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(answer, kScriptedError);
  // A report that fails leaves no record behind, unlike a score report, which is recorded even
  // when its answer is an error.
  EXPECT_EQ(gk::GameCenterRecords::shared().achievements().count("kick.second"), 0u);
}

TEST_F(GameCenterRecordsTest, ALeaderboardLoadsItsCategoryAndScopeWithinItsRange) {
  gk::GameCenterRecords& records = gk::GameCenterRecords::shared();
  records.setScores("classic", 2, {score("classic", 900, "G:7"), score("classic", 800, "G:8"),
                                   score("classic", 700, "G:9")});
  // Same category under another scope: were the scope ignored, this single score of 10 would turn
  // up in the result.
  records.setScores("classic", 0, {score("classic", 10, "G:7")});
  auto leaderboard = ns::make<gk::Leaderboard>();
  leaderboard->setCategory("classic");
  leaderboard->setTimeScope(2);
  // Ranks count from 1, so starting at 2 skips the 900 and leaves 800 and 700. The 25 reaches past
  // the three scores there are, and the result simply ends with the last one.
  leaderboard->setRange(2, 25);
  // With no handler given, the scores are read from the leaderboard itself once isLoading() turns
  // false.
  leaderboard->loadScoresWithCompletionHandler({});
  EXPECT_TRUE(leaderboard->isLoading());
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(leaderboard->isLoading());
  ASSERT_EQ(leaderboard->scores().size(), 2u);
  EXPECT_EQ(leaderboard->scores()[0].value(), 800);
  EXPECT_EQ(leaderboard->scores()[1].playerID(), "G:9");
}

TEST_F(GameCenterRecordsTest, AliasesOfKnownPlayersOnly) {
  gk::GameCenterRecords::shared().setAlias("G:7", "Striker");
  gk::LocalPlayer::localPlayer().setAlias("Keeper");
  std::vector<gk::Player> players;
  // G:404 is left out without a placeholder and the rest keep the order asked for. The test sets
  // no identifier for the local player, so the expected "Keeper" entry relies on it being G:1 by
  // default.
  gk::Player::loadPlayersForIdentifiers({"G:7", "G:404", "G:1"},
                                        [&](const std::vector<gk::Player>& found, const std::optional<ns::Error>&) {
                                          players = found;
                                        });
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(players, (std::vector<gk::Player>{{"G:7", "Striker"}, {"G:1", "Keeper"}}));
}

}  // namespace
