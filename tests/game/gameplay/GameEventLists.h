// GameEventLists: the twenty-two event lists as a world and a mode would own them, for driving the
// trackers with scripted events. Entry 6 stays null, as in the game. Test support.
#pragma once

#include "game/gameplay/events/GameEvents.h"

struct GameEventLists {
  KickEvent goal_converted;
  KickEvent goal_missed;
  KickEvent new_kick;
  TrackerInfoEvent tracker_info;
  TrackerInfoEvent kick_finished;
  SignalEvent ball_kicked;
  IntEvent kill_streak;
  SignalEvent obstacle_hit;
  GloryCameraEvent glory_camera_enabled;
  SignalEvent kick_timed_out;
  // The mode's, in its declaration order.
  SignalEvent restart;
  IntEvent multiplier_changed;
  ScoreAdditionEvent score_increase;
  ScoreChangedEvent score_changed;
  KickEvent sweet_goal_converted;
  KickEvent sweet_goal_not_converted;
  TargetEvent bullseye_hit;
  TargetEvent target_hit;
  IntEvent kill_bullseye_streak;
  SignalEvent game_over;
  LivesEvent lives_changed;

  GameEvents Record() {
    GameWorldEvents world;
    world.goal_converted = &goal_converted;
    world.goal_missed = &goal_missed;
    world.new_kick = &new_kick;
    world.tracker_info = &tracker_info;
    world.kick_finished = &kick_finished;
    world.ball_kicked = &ball_kicked;
    world.kill_streak = &kill_streak;
    world.obstacle_hit = &obstacle_hit;
    world.glory_camera_enabled = &glory_camera_enabled;
    world.kick_timed_out = &kick_timed_out;
    GameModeEvents mode;
    mode.restart = &restart;
    mode.score_increase = &score_increase;
    mode.score_changed = &score_changed;
    mode.multiplier_changed = &multiplier_changed;
    mode.game_over = &game_over;
    mode.sweet_goal_converted = &sweet_goal_converted;
    mode.sweet_goal_not_converted = &sweet_goal_not_converted;
    mode.bullseye_hit = &bullseye_hit;
    mode.target_hit = &target_hit;
    mode.lives_changed = &lives_changed;
    mode.kill_bullseye_streak = &kill_bullseye_streak;
    return GameEvents(world, mode);
  }
};

// A kick by `player` from (0, 0, distance).
inline KickInfo KickFrom(int player, float distance) {
  return KickInfo(player, VyrVector3(0.0f, 0.0f, distance), VyrVector3(0.0f, 0.0f, 0.0f));
}
