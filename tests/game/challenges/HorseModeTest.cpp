// The letters game passed around one device, played as the current screen at the context's seed:
// turns alternate and a miss draws a letter, the game ends when all but one are out (a player who
// can still catch up kicks first), the results, and the goal corrections' table of rounds.
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/gameplay/modes/HorseMode.h"
#include "tests/game/gameplay/modes/ModeFixture.h"

namespace {

constexpr VyrVector3 kMiddle{0.0f, 1.0f, 0.0f};

class HorseModeTest : public ModeFixture {
 protected:
  HorseMode& horse() { return static_cast<HorseMode&>(*mode_); }
  // Starts pass and play for two, hearing the mode's own sounds.
  void StartPassAndPlay() {
    Start<HorseMode>(nullptr, 2);
    for (const char* sound : {"SOUND_POINT_SCORED", "SOUND_FULL_TIME_WHISTLE"}) runner->WatchSound(sound);
  }
  // Plays the current player's kick as a goal or a miss, raised as the world raises them.
  void Kick(bool goal) {
    ASSERT_TRUE(WaitForBall());
    if (goal) {
      ScoreAt(kMiddle);
    } else {
      Miss();
    }
  }
  int Kicks(int player) { return mode_->GetGoalTracker().GetRecord(player)->kicks; }
};

TEST_F(HorseModeTest, TurnsAlternateAndAMissDrawsALetter) {
  StartPassAndPlay();
  ASSERT_TRUE(WaitForBall());
  EXPECT_EQ(horse().GetRound(), 1);
  EXPECT_EQ(mode_->GetCurrentPlayer(), 0);
  EXPECT_EQ(mode_->GetHUD().GetLayout().GetWidgets().turn_label->GetText(), VyrString("PLAYER 1'S TURN"));

  ASSERT_TRUE(KickWide());
  EXPECT_EQ(horse().GetLetters(0), 1);
  EXPECT_EQ(mode_->GetCurrentPlayer(), 1);
  EXPECT_EQ(horse().GetRound(), 1);
  EXPECT_EQ(mode_->GetHUD().GetLayout().GetWidgets().turn_label->GetText(), VyrString("PLAYER 2'S TURN"));

  Kick(true);
  runner->Play("", 1);
  EXPECT_EQ(horse().GetLetters(1), 0);
  EXPECT_EQ(horse().GetRound(), 2);
  EXPECT_EQ(mode_->GetCurrentPlayer(), 0);
  EXPECT_EQ(horse().GetLoadedLevel(), 2);
  EXPECT_EQ(Count("sound SOUND_POINT_SCORED"), 1);
  EXPECT_EQ(mode_->GetScoreInfo(1)->score, 0) << "a goal adds no score";
}

TEST_F(HorseModeTest, TheGameEndsWhenAllButOneAreOutAfterAnyPlayerWhoCanCatchUp) {
  struct Case {
    const char* name;
    std::vector<bool> second_player_goals;  // the second player's kicks, round by round
    int second_player_kicks;
    int result;
    int letters[2];
  };
  // The first player misses every kick and is out in round 3.
  const Case cases[] = {
      {"second never missed: no catching up, no third kick", {true, true}, 2, 1, {3, 0}},
      {"second has two letters: kicks again and wins", {false, false, true}, 3, 1, {3, 2}},
      {"both miss everything: a tie after round 3", {false, false, false}, 3, HorseMode::kResultTie, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPassAndPlay();
    for (std::size_t round = 0; round < 3 && !mode_->HasGameEnded(); ++round) {
      Kick(false);
      if (mode_->HasGameEnded()) break;
      ASSERT_LT(round, c.second_player_goals.size()) << "the second player kicked once too often";
      Kick(c.second_player_goals[round]);
    }
    ASSERT_TRUE(mode_->HasGameEnded());
    runner->Play("", 1);
    EXPECT_EQ(horse().GetRound(), 3);
    EXPECT_EQ(Kicks(1), c.second_player_kicks);
    EXPECT_EQ(horse().GetLetters(0), c.letters[0]);
    EXPECT_EQ(horse().GetLetters(1), c.letters[1]);
    const HorseResultsScreen& results = horse().GetResultsScreen();
    EXPECT_TRUE(results.IsOnScreen());
    for (int image = 0; image < 3; ++image) {
      EXPECT_EQ(results.GetBall(image)->IsVisible(), image == c.result) << image;
      EXPECT_EQ(results.GetWinnerBanner(image)->IsVisible(), image == c.result) << image;
    }
    EXPECT_EQ(results.GetRound()->GetText(), VyrString("3"));
    EXPECT_EQ(results.GetFirstName()->GetText(), VyrString("Player 1's Goals"));
    EXPECT_EQ(Count("sound SOUND_FULL_TIME_WHISTLE"), 1);
  }
}

TEST_F(HorseModeTest, TheFirstTwoLevelsOfAGameComeFromTheSameSeed) {
  std::vector<VyrVector3> spots[2];
  for (auto& game : spots) {
    Start<HorseMode>(nullptr, 2);
    for (int kick = 0; kick < 4; ++kick) {
      ASSERT_TRUE(WaitForBall());
      game.push_back(World().GetBall().kick_position);
      Kick(false);
    }
  }
  ASSERT_EQ(spots[0].size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(spots[0][i].x, spots[1][i].x) << i;
    EXPECT_FLOAT_EQ(spots[0][i].z, spots[1][i].z) << i;
  }
  EXPECT_FLOAT_EQ(spots[0][0].x, spots[0][1].x) << "both players kick from the round's spot";
  EXPECT_FLOAT_EQ(spots[0][0].z, spots[0][1].z);
}

}  // namespace
