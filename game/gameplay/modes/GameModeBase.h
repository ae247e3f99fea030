// GameModeBase: the base of every game mode; each mode is a screen of the frame loop. It owns the
// game world and the pieces a match needs (HUD, pause menu, help bubbles, crowd, goal and score
// trackers, kick factories, feedback table, level set), wires the world's events to them and to
// itself, runs the frame, places the ball and draws the wind for each new kick, steps the
// difficulty, turns a finished kick into score, streak and feedback, and at game over submits the
// score, stores a new best with its check string, awards the score achievement and writes the
// statistics and the best to disk.
//
// The road of one kick: SetupNewKick places the ball; the world plays the kick; its events call
// GoalConverted or GoalMissed, then SetFeedbackMessage (tracker record) and KickFinished, which sets
// up the next kick. The concrete modes override a handful of the virtual operations.
//
// A game's score is submitted and stored once: GameOver marks the game ended until the next
// RestartGame, and the destructor runs the base GameOver only for a game left midway.
//
// Time: components[kGameTime] is the game's (its scale eases; the world plays by it),
// components[kRealTime] the real frame time.
//
// Ownership: everything above is the mode's; the match manager is not owned and must outlive it.
// Threads: main thread only, with the GL context current.
#pragma once

#include <memory>

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/net/NetHandler.h"
#include "game/frontend/common/UpdateTime.h"
#include "game/frontend/hud/FeedbackMessageInfo.h"
#include "game/frontend/hud/FeedbackMessages.h"
#include "game/frontend/menus/RestartableGame.h"
#include "game/gameplay/events/GameEvents.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/modes/ZubPhase.h"
#include "game/gameplay/world/CrowdChant.h"
#include "game/gameplay/world/GameWorldOwner.h"

class BaseResultsScreen;
class GameWorld;
class GameWorldKickReplay;
class GoalTracker;
class InGameHUD;
class InGameHelp;
class KickParameterFactoryLocal;
class MultiplayerManager;
class NetworkMultiplayerKickFactory;
class PauseMenu;
class ScoreTracker;

class GameModeBase : public ZubPhase, public NetHandler, public GameWorldOwner, public RestartableGame {
 public:
  static constexpr int kGameTime = 0;
  static constexpr int kRealTime = 1;
  // The sweet spot reaches this far in from the posts (laterally) and down from the crossbar.
  static constexpr float kSweetSpotPaddingX = 0.5f;
  static constexpr float kSweetSpotPaddingY = 0.5f;
  static constexpr float kSweetSpotCornerRadius = 1.0f;
  static constexpr float kPostX = 3.7575f;
  static constexpr float kCrossbarHeight = 2.538f;
  static constexpr int kMaxMultiplier = 10;
  static constexpr int kMaxWind = 12;  // km/h
  static constexpr float kHalvedWindBeyond = 15.0f;
  static constexpr float kMaxPlacementDistance = 50.0f;
  static constexpr float kMaxPlacementSide = 25.0f;
  static constexpr float kGloryDrawScale = 10.0f;
  static constexpr float kCrowdResumeDelay = 2.1f;
  static constexpr int kHeadToHeadScreen = 7;
  static constexpr int kMissedPopupFirst = 7;
  static constexpr int kMissedPopupCount = 9;
  static constexpr int kNewBestPopup = 6;
  static constexpr int kScoreAchievementThreshold = 100;
  static constexpr const char* kScoreAchievement = "357944";

  // Builds and wires everything, reads the stored best under `score_key` (one player only) and
  // counts the round. `manager` (may be null) gives the network kick factory when it is online.
  GameModeBase(MultiplayerManager* manager, int player_count, int quote_id, const VyrString& score_key,
               const VyrString& leaderboard_id);
  ~GameModeBase() override;
  GameModeBase(const GameModeBase&) = delete;
  GameModeBase& operator=(const GameModeBase&) = delete;

  // The screen: advances the update time, then InternalTick; the next screen (0 stays).
  int Tick(float dt) override;
  void Draw(float width, float height) override;
  void ApplicationDidBecomeActive() override;
  void ApplicationWillResignActive() override;
  int GetQuoteID() override;
  // A head-to-head match became ready: the pause menu leaves for that screen.
  void MatchReady() override;

  virtual void ShowInGameHelp() {}
  // One frame of play; the next screen (0 stays).
  virtual int InternalTick(UpdateTime& time);
  // Seconds of play to count (each unpaused frame); nothing here.
  virtual void CountPlayTime(float /*seconds*/) {}
  // Random placement and wind within the difficulty's bounds.
  virtual void SetupNewKick();
  virtual void IncreaseDifficulty(int steps);
  virtual void ResetDifficulty();
  void RestartGame() override;
  virtual void EnableFlames();
  virtual void DisableFlames();
  virtual void IncreaseScore();
  virtual void SetFeedbackMessage(const GoalTrackerInfo& info);
  virtual POPUP_MESSAGE_INDEX GetFeedbackMessage(const FeedbackMessageInfo& info);
  virtual FeedbackMessageInfo GetFeedbackMessageInfo(const GoalTrackerInfo& info);
  virtual void GoalMissed(const KickInfo& kick);
  virtual void ShowMissedPopup();
  virtual void GoalConverted(const KickInfo& kick);
  virtual void KickFinished(const GoalTrackerInfo& info);
  virtual void DropMissed();
  void ButtonPressed(int /*id*/) override {}
  void ButtonReleased(int /*id*/) override {}
  KickParameterFactory& GetKickFactory() override;
  virtual void EndStreak();
  virtual void SweetGoalConverted(const KickInfo& kick);
  virtual void SweetGoalNotConverted(const KickInfo& kick);
  virtual void NumLivesChanged(const LivesInfo& info);
  virtual void GameOver();

  // The world's owner.
  int GetCurrentPlayer() const override { return current_player_; }
  GoalTracker& GetGoalTracker() override { return *goal_tracker_; }
  const ScoreInfo* GetScoreInfo(int player) const override;
  float GetGloryDraw() const override { return glory_draw_; }
  void SetGameTimeScale(float scale) override;
  void SetTargetGameTimeScale(float target) override;
  bool IsSweetGoal(const VyrVector3& crossing) const override;

  // Places the ball at `position` with `wind` for the next kick.
  void SetupNewKick(VyrVector3 position, VyrVector3 wind);
  // A sideways wind for a ball at `position`; its angle is kept for the HUD.
  VyrVector3 GetWindRestrictedRandom(const VyrVector3& position);
  void AddScore(int points);
  void SetMultiplier(int multiplier);
  void KillBullseyeStreak();
  void TargetHit(ScoredTarget* target);
  void BullseyeHit(ScoredTarget* target);
  void SetCurrentPlayerID(int player);
  VyrString GetPlayerName(int index) const;
  GameEvents GetGameEvents() const;
  GameModeEvents GetGameModeEvents();

  GameWorld& GetWorld() { return *world_; }
  InGameHUD& GetHUD() { return *hud_; }
  PauseMenu& GetPauseMenu() { return *pause_menu_; }
  InGameHelp& GetHelp() { return *help_; }
  ScoreTracker& GetScoreTracker() { return *score_tracker_; }
  LevelInfo& GetLevelSet() { return level_set_; }
  UpdateTime& GetUpdateTime() { return time_; }
  NetworkMultiplayerKickFactory* GetNetworkKickFactory() { return network_factory_.get(); }
  int GetMultiplier() const { return multiplier_; }
  int GetFlameStreaks() const { return flame_streaks_; }
  float GetWindAngle() const { return wind_angle_; }
  const VyrVector3& GetPlacementSpread() const { return placement_spread_; }
  const VyrVector3& GetPlacementMinimum() const { return placement_minimum_; }
  int GetWindMinimum() const { return wind_minimum_; }
  int GetWindRange() const { return wind_range_; }
  bool HasGameEnded() const { return game_ended_; }
  void SetIgnorePause(bool ignore) { ignore_pause_ = ignore; }

 protected:
  // Puts the session so far on disk, as a game ends: the statistics (and a best stored just before)
  // in one atomic write of the stored values, so a kill afterwards loses nothing of this game.
  static void SaveProgress();
  // The feedback table's reading of the running best: the score record of player 0.
  const ScoreInfo& PlayerZeroScore() const;
  // The ball model's position (where modes test sweet goals).
  VyrVector3 BallPosition() const;
  bool IsPauseMenuShowing() const;
  // The screen the pause menu asks for once its exit is due, else 0.
  int PauseMenuExit() const;
  // Sweet goal or not, by the ball's position; true for a sweet goal.
  bool RaiseSweetGoalEvent(const KickInfo& kick);
  // A frame of a mode with a results screen: the screen ticks; while it is on screen (and time
  // runs) the game does not, and the screen's choice is returned once its exit is due.
  int TickBehindResults(BaseResultsScreen& results, UpdateTime& time);
  // The game's part of such a frame: the base InternalTick here; the next screen (0 stays).
  virtual int PlayFrame(UpdateTime& time) { return GameModeBase::InternalTick(time); }
  // The ball goes to the level's ball-position object with no wind, or, without one, to the random
  // placement.
  void PlaceBallAtLevelSpot();

  VyrVector3 placement_spread_;
  VyrVector3 placement_minimum_;
  int wind_minimum_ = 0;
  int wind_range_ = 0;
  LevelInfo level_set_;
  FeedbackMessages feedback_;
  bool drop_missed_ = false;

 private:
  void Subscribe(bool add);
  void LoadStoredBest();

  MultiplayerManager* manager_;
  int player_count_;
  int current_player_ = 0;
  VyrString score_key_;
  VyrString leaderboard_id_;
  UpdateTime time_;
  CrowdChant crowd_;

  SignalEvent restart_event_;
  ScoreAdditionEvent score_increase_event_;
  ScoreChangedEvent score_changed_event_;
  IntEvent multiplier_changed_event_;
  SignalEvent game_over_event_;
  KickEvent sweet_goal_event_;
  KickEvent sweet_goal_not_converted_event_;
  TargetEvent bullseye_hit_event_;
  TargetEvent target_hit_event_;
  LivesEvent lives_changed_event_;
  IntEvent kill_bullseye_streak_event_;

  std::unique_ptr<GameWorld> world_;
  GameEvents events_;
  std::unique_ptr<PauseMenu> pause_menu_;
  std::unique_ptr<InGameHUD> hud_;
  std::unique_ptr<InGameHelp> help_;
  std::unique_ptr<ScoreTracker> score_tracker_;
  std::unique_ptr<GoalTracker> goal_tracker_;
  std::unique_ptr<KickParameterFactoryLocal> local_factory_;
  std::unique_ptr<GameWorldKickReplay> kick_replay_;
  std::unique_ptr<NetworkMultiplayerKickFactory> network_factory_;

  int multiplier_ = 1;
  int flame_streaks_ = 0;
  float wind_angle_ = 0.0f;
  float glory_draw_ = 0.0f;
  bool ignore_pause_ = false;
  bool game_ended_ = false;
};
