// TestWorldOwner: a small game mode for the world's suites: one player, the local kick factory, a
// real goal tracker and score tracker on the mode's own event lists, the game's update time, and
// answers (glory draw, sweet goal) the test sets. Buttons forwarded by the world are recorded.
//
// Life: build the world with this owner, then ConnectTrackers with the world's events; call
// DisconnectTrackers before the world goes (the trackers hold subscriptions on its lists).
#pragma once

#include <memory>
#include <vector>

#include "game/frontend/common/UpdateTime.h"
#include "game/gameplay/events/GameEvents.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/ScoreTracker.h"
#include "game/gameplay/kick/KickParameterFactoryLocal.h"
#include "game/gameplay/world/GameWorldOwner.h"

class TestWorldOwner : public GameWorldOwner {
 public:
  KickParameterFactory& GetKickFactory() override;
  int GetCurrentPlayer() const override { return 0; }
  GoalTracker& GetGoalTracker() override { return *goal_tracker; }
  const ScoreInfo* GetScoreInfo(int player) const override;
  float GetGloryDraw() const override { return glory_draw; }
  void SetGameTimeScale(float scale) override { time.components[0].time_scale = scale; }
  void SetTargetGameTimeScale(float target) override { time.components[0].target_time_scale = target; }
  bool IsSweetGoal(const VyrVector3&) const override { return sweet_goal; }
  void ButtonPressed(int id) override { pressed.push_back(id); }
  void ButtonReleased(int id) override { released.push_back(id); }

  GameModeEvents GetModeEvents();
  // Subscribes a fresh goal tracker and score tracker to the world's and the mode's lists.
  void ConnectTrackers(const GameWorldEvents& world_events);
  void DisconnectTrackers();
  GameEvents events() { return game_events; }

  KickParameterFactoryLocal local_factory;
  // A test may stand in another factory; null uses the local one.
  KickParameterFactory* factory_override = nullptr;
  std::unique_ptr<GoalTracker> goal_tracker;
  std::unique_ptr<ScoreTracker> score_tracker;
  UpdateTime time;
  float glory_draw = 0.0f;
  bool sweet_goal = false;
  std::vector<int> pressed;
  std::vector<int> released;

 private:
  SignalEvent restart_;
  ScoreAdditionEvent score_increase_;
  ScoreChangedEvent score_changed_;
  IntEvent multiplier_changed_;
  SignalEvent game_over_;
  KickEvent sweet_goal_converted_;
  KickEvent sweet_goal_not_converted_;
  TargetEvent bullseye_hit_;
  TargetEvent target_hit_;
  LivesEvent lives_changed_;
  IntEvent kill_bullseye_streak_;
  GameEvents game_events;
};
