// TimeAttack: the mode against the clock (screen 3). The clock starts at 120 s; a goal adds 1 s, a
// sweet goal 3 s. Levels come as in classic (authored groups, then generated), one per goal. More
// than 240 s of play, stretched by bonuses, awards "357984". The best goes under
// "timeattack_high_score" and to leaderboard "340093"; achievements wait in the social platform's
// queue while the mode runs.
//
// Life: constructed, then Initialise (which restarts); SkillShotMode reuses it with its own
// Initialise. Threads: main thread only, with the GL context current.
#pragma once

#include "game/frontend/results/SweetSpotResultsScreen.h"
#include "game/gameplay/events/ArcadeLevelDealer.h"
#include "game/gameplay/modes/TimedChallenge.h"

class TimeAttack : public TimedChallenge {
 public:
  static constexpr const char* kScoreKey = "timeattack_high_score";
  static constexpr const char* kLeaderboard = "340093";
  static constexpr const char* kPlayTimeAchievement = "357984";
  static constexpr int kLevelCount = 115;
  static constexpr float kStartTime = 120.0f;
  static constexpr float kPlayTimeThreshold = 240.0f;
  static constexpr float kGoalBonus = 1.0f;
  static constexpr float kSweetGoalBonus = 3.0f;

  TimeAttack(int quote_id, const char* score_key = kScoreKey, const char* leaderboard_id = kLeaderboard);
  ~TimeAttack() override;

  // The level set, the clock, the widgets and the results screen; then a restart.
  virtual void Initialise();
  // One random help message of 7 to 10, 12, 13 or 15.
  void ShowInGameHelp() override;
  using GameModeBase::SetupNewKick;
  void SetupNewKick() override;
  void RestartGame() override;
  // The scoring goal; then the level moves on and the clock gains its bonus.
  void GoalConverted(const KickInfo& kick) override;
  void TickStatistics(float seconds) override;

  void SetupLevel(int index) { levels_.SetupLevel(index, level_set_, GetWorld()); }
  // The HUD timer hides while the glory camera runs.
  void OnGloryCamEnabled(const GloryCameraInfo& info);

  int GetLevelCounter() const { return level_counter_; }
  int GetLoadedLevel() const { return levels_.GetLoadedLevel(); }

 protected:
  // The start of the clock and the play time that earns the achievement (0 or less: none).
  void SetClock(float start_time, float play_time_threshold);
  void OnTimeUp() override;
  void SlideResultsOn(const GoalTrackerInfo& totals) override;

 private:
  float start_time_ = kStartTime;
  float play_time_threshold_ = kPlayTimeThreshold;
  int level_counter_ = 0;
  ArcadeLevelDealer levels_;
  SweetSpotResultsScreen* sweet_spot_results_ = nullptr;
};
