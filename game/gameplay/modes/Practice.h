// Practice: endless free practice without scores (screen 4). A goalkeeper-only level with random
// placements and wind, a toolbar to switch to a generated blocker level (5) or to the level on
// which the last classic game was lost (11), a replay of the same kick after a miss, and a blocker
// difficulty (4 at least) that follows the player's accuracy. Game over starts it afresh.
//
// Threads: main thread only, with the GL context current.
#pragma once

#include <optional>

#include "game/gameplay/events/KickInfo.h"
#include "game/gameplay/events/Level.h"
#include "game/gameplay/events/LevelGenerator.h"
#include "game/gameplay/modes/GameModeBase.h"

class Practice : public GameModeBase {
 public:
  enum LevelKind : int { kGoalieLevel = 0, kBlockerLevel = 1, kLastDeathLevel = 2 };
  enum ToolbarButton : int { kShuffleButton = 5, kRetryButton = 11 };
  static constexpr int kLevelCount = 2;
  static constexpr float kMinBlockerDifficulty = 4.0f;
  static constexpr float kDifficultyStep = 0.5f;
  static constexpr float kAccuracyToClimb = 0.75f;
  static constexpr int kHelpMessages = 3;
  static constexpr int kBlockerTeam = 1;
  static constexpr const char* kReminderCountKey = "practice_feature_reminder_count";
  static constexpr const char* kLastDeathKey = "last_arcade_death";

  explicit Practice(int quote_id);
  ~Practice() override;

  void ShowInGameHelp() override;
  // Into the statistics.
  void CountPlayTime(float seconds) override;
  using GameModeBase::SetupNewKick;
  void SetupNewKick() override;
  // Steps the blocker difficulty by half a step each (0 sets it back to 4).
  void IncreaseDifficulty(int steps) override;
  void ResetDifficulty() override;
  void RestartGame() override;
  void GoalConverted(const KickInfo& kick) override;
  void ButtonPressed(int id) override;
  void ButtonReleased(int id) override;
  // A miss: the same kick comes again.
  void EndStreak() override;
  void GameOver() override;

  void SavePositionAndWind(const KickInfo& kick);
  void OnAccuracyChanged(const GoalTrackerInfo& info);
  void GenerateGoalieLevel();
  void GenerateBlockerLevel();
  void LoadLastDeathLevel();
  // The help message for the `n`th help of a game; the feature reminder (19) at most twice ever.
  static int PickHelpMessage(int n);

  int GetLevelKind() const { return level_kind_; }
  float GetBlockerDifficulty() const { return blocker_difficulty_; }
  bool IsRetryPending() const { return retry_; }
  const KickInfo& GetSavedKick() const { return saved_kick_; }
  const LevelGenerator& GetGenerator() const { return generator_; }

 private:
  void Subscribe(bool add);

  KickInfo saved_kick_{0, VyrVector3(0.0f, 0.0f, 12.0f), VyrVector3::ZERO};
  bool retry_ = false;
  int level_kind_ = kGoalieLevel;
  LevelGenerator generator_;
  // The last lost level while it is played (its objects read its list).
  std::optional<Level> last_death_level_;
  int help_counter_ = 0;
  float blocker_difficulty_ = kMinBlockerDifficulty;
};
