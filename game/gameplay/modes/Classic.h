// Classic: the lives mode (screen 2). One player kicks through the "suddendeath" levels: authored
// levels dealt in groups of five first, generated ones after them; the kick counter (goals scored)
// is also the index of the level to play. Sweet goals earn lives (3 at most); a miss with no life
// in hand ends the game, and the results screen slides on. The best score is stored under
// "classic_high_score" and submitted to leaderboard "340083".
//
// Lives: 0 at the start, -1 means out. Threads: main thread only, with the GL context current.
#pragma once

#include <vector>

#include "game/frontend/results/SweetSpotResultsScreen.h"
#include "game/gameplay/events/ArcadeLevelDealer.h"
#include "game/gameplay/modes/GameModeBase.h"

class Classic : public GameModeBase {
 public:
  static constexpr const char* kScoreKey = "classic_high_score";
  static constexpr const char* kLeaderboard = "340083";
  static constexpr const char* kLastDeathKey = "last_arcade_death";
  static constexpr int kLevelCount = 115;
  static constexpr int kMaxLives = 3;
  static constexpr int kHelpKicks = 2;
  static constexpr POPUP_MESSAGE_INDEX kLifeGainedPopup = 25;
  static constexpr POPUP_MESSAGE_INDEX kLastLifePopup = 26;
  static constexpr POPUP_MESSAGE_INDEX kOutPopup = 7;

  explicit Classic(int quote_id);
  ~Classic() override;

  void Draw(float width, float height) override;
  // The next of the shuffled help messages, queued.
  void ShowInGameHelp() override;
  int InternalTick(UpdateTime& time) override;
  // Into the statistics and the game's time played.
  void CountPlayTime(float seconds) override;
  using GameModeBase::SetupNewKick;
  void SetupNewKick() override;
  void RestartGame() override;
  FeedbackMessageInfo GetFeedbackMessageInfo(const GoalTrackerInfo& info) override;
  void GoalMissed(const KickInfo& kick) override;
  void GoalConverted(const KickInfo& kick) override;
  void GameOver() override;

  // Raises the lives event (new, previous) and keeps `lives`.
  void SetNumLives(int lives);
  // After the next kick is set up: a miss with no life left ends the game.
  void CheckGameOver(const GoalTrackerInfo& info);
  void GenerateLevel();
  void LoadHandMadeLevel(int level);
  void SetupLevel(int index);

  int GetLives() const { return lives_; }
  int GetKickCounter() const { return kick_counter_; }
  int GetLoadedLevel() const { return levels_.GetLoadedLevel(); }
  float GetTimePlayed() const { return time_played_; }
  const std::vector<int>& GetHelpQueue() const { return help_queue_; }
  const SweetSpotResultsScreen& GetResultsScreen() const { return results_; }
  SweetSpotResultsScreen& GetResultsScreen() { return results_; }
  const LevelGenerator& GetGenerator() const { return levels_.GetGenerator(); }

 private:
  int kick_counter_ = 0;
  ArcadeLevelDealer levels_;
  float time_played_ = 0.0f;
  bool last_life_warning_shown_ = false;
  bool life_gained_ = false;
  int lives_ = 0;
  std::vector<int> help_queue_;
  SweetSpotResultsScreen results_;
};
