// SkillShotMode: time attack for the sweet spots (screen 9). The clock starts at 60 s; only sweet
// goals score (1 each), though every goal still buys its second. A sweet goal that finds the flames
// of its kick gone lights them again and awards "835322"; 120 s of play award "835352"; the play-time
// achievement of time attack never comes. The best goes under "skillshot_high_score" and to
// leaderboard "654594".
//
// Threads: main thread only, with the GL context current.
#pragma once

#include "game/frontend/results/GameResultsScreen.h"
#include "game/gameplay/modes/TimeAttack.h"

class SkillShotMode : public TimeAttack {
 public:
  static constexpr const char* kScoreKey = "skillshot_high_score";
  static constexpr const char* kLeaderboard = "654594";
  static constexpr const char* kRelitAchievement = "835322";
  static constexpr const char* kPlayTimeAchievement = "835352";
  static constexpr float kStartTime = 60.0f;
  static constexpr float kPlayTimeAwarded = 120.0f;
  static constexpr float kResultsLineY = 241.0f;
  static constexpr POPUP_MESSAGE_INDEX kRareMissedPopup = 33;

  explicit SkillShotMode(int quote_id);

  // The skill-shot widgets, the "suddendeath" levels without the glory camera, a 60 s clock and
  // its results screen; then a restart.
  void Initialise() override;
  using GameModeBase::SetupNewKick;
  // Time attack's set-up; then whether this kick starts with the flames lit.
  void SetupNewKick() override;
  // Plain goals score nothing.
  void IncreaseScore() override {}
  // One of 7 to 15, or 33 when the draw is 9.
  void ShowMissedPopup() override;
  void SweetGoalConverted(const KickInfo& kick) override;
  void GameOver() override;
  void TickStatistics(float seconds) override;

  bool WereFlamesLitAtKick() const { return flames_at_kick_; }

 protected:
  void SlideResultsOn(const GoalTrackerInfo& totals) override;

 private:
  bool flames_at_kick_ = false;
  GameResultsScreen* game_results_ = nullptr;
};
