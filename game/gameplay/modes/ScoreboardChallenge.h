// ScoreboardChallenge: the base of the modes that score goals against a leaderboard (time attack,
// skill shot, target practice, the send-a-shot challenge). Every third goal in a row lights the
// ball's flames; a miss, a restart or the end of the game puts them out. A restart also offers the
// mode's help at once. It adds no state of its own.
//
// Threads: main thread only, with the GL context current.
#pragma once

#include "game/gameplay/modes/GameModeBase.h"

class ScoreboardChallenge : public GameModeBase {
 public:
  // Goals in a row that light the flames (and every multiple of it).
  static constexpr int kFlameStreak = 3;

  // One player, no match manager; `score_key` and `leaderboard_id` as the mode base takes them.
  ScoreboardChallenge(int quote_id, const VyrString& score_key, const VyrString& leaderboard_id);
  // Puts the flames out before the mode goes.
  ~ScoreboardChallenge() override;

  // The base restart, then the mode's help and a frame of no time.
  void RestartGame() override;
  // The base goal (score, difficulty); then every third goal in a row lights the flames.
  void GoalConverted(const KickInfo& kick) override;
  // Flames out, then the base streak end.
  void EndStreak() override;
  // The base game over, then the streak ends.
  void GameOver() override;
};
