// The stored best over several games of one mode session: a game that ends below the best stored by an
// earlier game of the session (after "play again" or the pause menu's restart) leaves that best and its
// check string alone, whether it ends by game over or is left midway.
#include <ostream>
#include <string>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/gameplay/modes/Classic.h"
#include "game/gameplay/modes/TimeAttack.h"
#include "tests/game/gameplay/modes/ModeFixture.h"

namespace {

enum class SecondGameEnd { kGameOver, kLeftMidway };

struct Case {
  const char* key;
  SecondGameEnd end;
};

std::string Name(const Case& c) {
  return std::string(c.key) + (c.end == SecondGameEnd::kGameOver ? "_GameOver" : "_LeftMidway");
}

// Failure messages show the case's name.
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* out) { *out << Name(c); }

class StoredBestTest : public ModeFixture, public ::testing::WithParamInterface<Case> {
 protected:
  // Scores 50 and ends the game, restarts, scores 20 and ends the second game as the case says.
  template <typename Mode>
  void PlayTwoGames() {
    Start<Mode>();
    mode_->AddScore(50);
    mode_->GameOver();
    ASSERT_EQ(IPhoneApplication::GetStoredIntForKey(GetParam().key), 50);
    mode_->RestartGame();
    mode_->AddScore(20);
    if (GetParam().end == SecondGameEnd::kGameOver) {
      mode_->GameOver();
    } else {
      Stop();
    }
  }
};

TEST_P(StoredBestTest, ALowerSecondGameKeepsTheBestStoredByTheFirst) {
  const char* key = GetParam().key;
  if (std::string(key) == Classic::kScoreKey) {
    PlayTwoGames<Classic>();
  } else {
    PlayTwoGames<TimeAttack>();
  }
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey(key), 50);
  EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue(key, "50"), VyrZuraDuzav::kSecuredMatch);
}

INSTANTIATE_TEST_SUITE_P(Modes, StoredBestTest,
                         ::testing::Values(Case{Classic::kScoreKey, SecondGameEnd::kGameOver},
                                           Case{Classic::kScoreKey, SecondGameEnd::kLeftMidway},
                                           Case{TimeAttack::kScoreKey, SecondGameEnd::kGameOver},
                                           Case{TimeAttack::kScoreKey, SecondGameEnd::kLeftMidway}),
                         [](const ::testing::TestParamInfo<Case>& info) { return Name(info.param); });

}  // namespace
