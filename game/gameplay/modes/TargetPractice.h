// TargetPractice: the timed target mode (screen 6). Three targets hang in the goal mouth; a kick
// scores each target it strikes (twice its value in the bullseye) and buys time (1 s a hit, 3 s a
// bullseye); three bullseyes in a row earn 80 and 3 s more, three hits in a row 40 and 1 s. When
// all three are down the next level places them again: smaller from level 20, moving from level 4,
// faster as the levels climb. The clock starts at 60 s. The best goes under
// "targetpractice_high_score" and to leaderboard "398873"; achievements wait in the social
// platform's queue while the mode runs. Only forced feedback messages show.
//
// The targets belong to the world's object list. Threads: main thread only, with the GL context
// current.
#pragma once

#include <vector>

#include "game/frontend/results/TargetPracticeResultsScreen.h"
#include "game/gameplay/events/BlockingInfo.h"
#include "game/gameplay/events/LevelGenerator.h"
#include "game/gameplay/modes/TimedChallenge.h"
#include "game/gameplay/world/Target.h"

class TargetPractice : public TimedChallenge {
 public:
  static constexpr const char* kScoreKey = "targetpractice_high_score";
  static constexpr const char* kLeaderboard = "398873";
  static constexpr int kLevelCount = 3;
  static constexpr int kTargetCount = 3;
  static constexpr float kStartTime = 60.0f;
  static constexpr float kTuning = 0.05f;
  static constexpr int kBullseyeStreakBonus = 80;
  static constexpr int kHitStreakBonus = 40;
  static constexpr float kBullseyeStreakTime = 3.0f;
  static constexpr float kHitStreakTime = 1.0f;
  static constexpr POPUP_MESSAGE_INDEX kBullseyePopup = 28;
  static constexpr POPUP_MESSAGE_INDEX kHitStreakPopup = 29;
  static constexpr POPUP_MESSAGE_INDEX kBullseyeStreakPopup = 30;
  static constexpr int kFirstHelp = 16;
  static constexpr int kHelpMessages = 3;
  static constexpr int kHelpLevels = 3;
  // Where targets hang: x within the posts, heights under the bar (the goal plane, z = 0).
  static constexpr float kPlacementLeft = -3.1475f;
  static constexpr float kPlacementRight = 3.1475f;
  static constexpr float kPlacementLow = 0.61f;
  static constexpr float kPlacementHigh = 1.928f;
  static constexpr float kMinMovingSpeed = 0.4f;
  static constexpr float kMaxSpeed = 4.0f;

  struct SizeDefinition {
    float radius;
    int points;
  };
  static constexpr SizeDefinition kSizes[] = {{0.9f, 10}, {0.7f, 20}, {0.5f, 30}};

  explicit TargetPractice(int quote_id);
  ~TargetPractice() override;

  // 16 first, then 17 and 18 in random order; three at most.
  void ShowInGameHelp() override;
  using GameModeBase::SetupNewKick;
  void SetupNewKick() override;
  void RestartGame() override;
  void EnableFlames() override {}
  void DisableFlames() override {}
  // The goal itself scores 1, without a sound.
  void IncreaseScore() override { AddScore(1); }
  POPUP_MESSAGE_INDEX GetFeedbackMessage(const FeedbackMessageInfo& info) override { return info.forced_popup; }
  void GoalMissed(const KickInfo& kick) override;
  void GoalConverted(const KickInfo& kick) override;
  void TickStatistics(float seconds) override;
  // The ball is off: the time to clear the level's targets counts from here.
  void BallKicked() { triad_timing_ = true; }

  // A target of the world at `position`; null when the world refuses it.
  Target* CreateTarget(const VyrVector3& position);
  void InitTargets();
  int GetNumTargetsActive() const;
  // Size pattern 0 to 3 (indices of kSizes for the three targets); others are refused.
  void ResizeTargets(int pattern);
  void SetupLevel(int level);
  void GenerateLevel(int level);
  // The targets hang on free spots and move with what `budget` buys.
  void PlaceTargets(float budget);
  void AddTime(float seconds, int style);
  // `value` floating up from `position` (projected to the screen) in the font named `colour`.
  void SetFloatingNumber(const VyrVector3& position, int value, const VyrString& colour);

  const std::vector<Target*>& GetTargets() const { return targets_; }
  int GetLevelCounter() const { return level_counter_; }
  int GetHitStreak() const { return hit_streak_; }
  int GetBullseyeStreak() const { return bullseye_streak_; }
  float GetTriadTime() const { return triad_time_; }
  const std::vector<int>& GetHelpShown() const { return help_shown_; }
  const TargetPracticeResultsScreen& GetTargetResults() const { return results_; }

 protected:
  void SlideResultsOn(const GoalTrackerInfo& totals) override;

 private:
  void Configure(Target& target, int size);
  void ProcessTargetHit(Target& target);
  void PlayTargetHitSound(int streak, bool bullseye);
  // The difficulty of `level`; 0 below level 2.
  static float LevelDifficulty(int level);

  std::vector<Target*> targets_;
  int level_counter_ = 0;
  int loaded_level_ = -1;
  LevelGenerator generator_;
  BlockingInfo placement_;
  int triad_counter_ = 0;
  float triad_time_ = 0.0f;
  bool triad_timing_ = false;
  int hit_streak_ = 0;
  int bullseye_streak_ = 0;
  std::vector<int> help_shown_;
  bool after_restart_ = false;
  TargetPracticeResultsScreen& results_;
};
