// FuzzReplayOwner: the least owner a game world needs for fuzz targets that replay a received kick:
// a kick factory set by the target, a goal tracker for two players, no scores. The tracker is
// subscribed to the world's lists, so it is made after the world (ConnectTracker) and must go
// before it (DisconnectTracker). PlayFrames runs the world until its kick ends, and checks that a
// flight that started holds only finite numbers.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>

#include "game/frontend/common/UpdateTime.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/GameWorldOwner.h"

class FuzzReplayOwner : public GameWorldOwner {
 public:
  explicit FuzzReplayOwner(int current_player) : current_player_(current_player) {}

  KickParameterFactory& GetKickFactory() override { return *factory; }
  int GetCurrentPlayer() const override { return current_player_; }
  GoalTracker& GetGoalTracker() override { return *goal_tracker_; }
  const ScoreInfo* GetScoreInfo(int) const override { return nullptr; }
  float GetGloryDraw() const override { return 1.0f; }
  void SetGameTimeScale(float) override {}
  void SetTargetGameTimeScale(float) override {}
  bool IsSweetGoal(const VyrVector3&) const override { return false; }
  void ButtonPressed(int) override {}
  void ButtonReleased(int) override {}

  void ConnectTracker(GameWorld& world) {
    goal_tracker_.emplace(2);
    goal_tracker_->SetupGameEvents(GameEvents(world.GetGameWorldEvents(), GameModeEvents()));
  }
  void DisconnectTracker() { goal_tracker_.reset(); }

  struct Played {
    bool launched = false;   // a flight was put in the ball's buffer
    bool kickEnded = false;  // the kick began and ended
  };

  // Places the ball and plays up to `frames` frames of 1/60 s, stopping once a kick has ended;
  // aborts when a flight that was launched holds a number that is not finite.
  static Played PlayFrames(GameWorld& world, int frames) {
    world.SetupNewKick(VyrVector3(1.0f, 0.0f, 15.0f), VyrVector3::ZERO);
    UpdateTime time;
    LevelInfo level_set(LevelInfo::kSuddenDeath);
    level_set.glory_camera_allowed = false;
    Played played;
    bool kicking = false;
    for (int frame = 0; frame < frames && !played.kickEnded; ++frame) {
      time.Update(1.0f / 60.0f);
      world.InternalTick(time, level_set);
      played.launched =
          played.launched || (world.GetBall().GetBuffer() != nullptr && world.GetBall().GetBuffer()->valid);
      const bool now_kicking = world.GetKickStates().Has(&GameWorld::TriggerKickFinished);
      played.kickEnded = kicking && !now_kicking;
      kicking = now_kicking;
    }
    if (!played.launched) return played;
    for (const Kx8BallExtrapolationNode* node = world.GetBall().GetBuffer(); node != nullptr;
         node = node->next) {
      if (!std::isfinite(node->time) || !IsFinite(node->position) || !IsFinite(node->velocity)) std::abort();
    }
    return played;
  }

  KickParameterFactory* factory = nullptr;

 private:
  static bool IsFinite(const VyrVector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  }

  int current_player_;
  std::optional<GoalTracker> goal_tracker_;
};
