// GameEvents: the twenty-two event lists through which the game's pieces talk. The world owns the
// first eleven and the mode the other eleven; a subscriber gets this record of pointers to all of
// them, copies it, and adds or removes member-function delegates on the lists it cares about. The
// record owns nothing and is valid while its world and its mode exist. Entry 6 of the world part is
// always null: code that walks the record skips null entries.
#pragma once

#include "engine/VyrCore/events/VyrEvent.h"
#include "game/gameplay/events/GoalTrackerInfo.h"
#include "game/gameplay/events/KickInfo.h"
#include "game/gameplay/events/LivesInfo.h"
#include "game/gameplay/events/ScoreInfo.h"

class ScoredTarget;

// Whether the glory camera is now on.
struct GloryCameraInfo {
  bool enabled = false;
};

using SignalEvent = event_detail::EventType<0>::Create<>;
using KickEvent = event_detail::EventType<1>::Create<const KickInfo&>;
using TrackerInfoEvent = event_detail::EventType<1>::Create<const GoalTrackerInfo&>;
using IntEvent = event_detail::EventType<1>::Create<int>;
using GloryCameraEvent = event_detail::EventType<1>::Create<const GloryCameraInfo&>;
using ScoreAdditionEvent = event_detail::EventType<1>::Create<const ScoreAdditionInfo&>;
using ScoreChangedEvent = event_detail::EventType<1>::Create<const ScoreInfo&>;
using TargetEvent = event_detail::EventType<1>::Create<ScoredTarget*>;
using LivesEvent = event_detail::EventType<1>::Create<const LivesInfo&>;

// The world's lists, in record order (entries 0 to 10).
struct GameWorldEvents {
  KickEvent* goal_converted = nullptr;
  KickEvent* goal_missed = nullptr;
  KickEvent* new_kick = nullptr;
  TrackerInfoEvent* tracker_info = nullptr;
  TrackerInfoEvent* kick_finished = nullptr;
  SignalEvent* ball_kicked = nullptr;
  SignalEvent* unused = nullptr;    // always null
  IntEvent* kill_streak = nullptr;  // the player
  SignalEvent* obstacle_hit = nullptr;
  GloryCameraEvent* glory_camera_enabled = nullptr;
  SignalEvent* kick_timed_out = nullptr;
};

// The mode's lists, in record order (entries 11 to 21).
struct GameModeEvents {
  SignalEvent* restart = nullptr;
  ScoreAdditionEvent* score_increase = nullptr;
  ScoreChangedEvent* score_changed = nullptr;
  IntEvent* multiplier_changed = nullptr;
  SignalEvent* game_over = nullptr;
  KickEvent* sweet_goal_converted = nullptr;
  KickEvent* sweet_goal_not_converted = nullptr;
  TargetEvent* bullseye_hit = nullptr;
  TargetEvent* target_hit = nullptr;
  LivesEvent* lives_changed = nullptr;
  IntEvent* kill_bullseye_streak = nullptr;  // the player
};

struct GameEvents {
  GameEvents() = default;
  GameEvents(const GameWorldEvents& world_events, const GameModeEvents& mode_events)
      : world(world_events), mode(mode_events) {}

  GameWorldEvents world;
  GameModeEvents mode;
};

// Adds (or removes) a subscriber's member function on a list that exists; a null list is skipped.
template <typename Event, typename T, typename Method>
void SubscribeIfPresent(Event* event, T* object, Method method) {
  if (event != nullptr) event->AddMethod(object, method);
}
template <typename Event, typename T, typename Method>
void UnsubscribeIfPresent(Event* event, T* object, Method method) {
  if (event != nullptr) event->RemoveMethod(object, method);
}

// Calls visit(index, list) for every entry of the record that exists, in record order (0 to 21);
// null entries (entry 6 always) are skipped.
template <typename Visitor>
void VisitGameEvents(const GameEvents& events, Visitor&& visit) {
  const auto at = [&visit](int index, auto* list) {
    if (list != nullptr) visit(index, list);
  };
  const GameWorldEvents& w = events.world;
  at(0, w.goal_converted);
  at(1, w.goal_missed);
  at(2, w.new_kick);
  at(3, w.tracker_info);
  at(4, w.kick_finished);
  at(5, w.ball_kicked);
  at(6, w.unused);
  at(7, w.kill_streak);
  at(8, w.obstacle_hit);
  at(9, w.glory_camera_enabled);
  at(10, w.kick_timed_out);
  const GameModeEvents& m = events.mode;
  at(11, m.restart);
  at(12, m.score_increase);
  at(13, m.score_changed);
  at(14, m.multiplier_changed);
  at(15, m.game_over);
  at(16, m.sweet_goal_converted);
  at(17, m.sweet_goal_not_converted);
  at(18, m.bullseye_hit);
  at(19, m.target_hit);
  at(20, m.lives_changed);
  at(21, m.kill_bullseye_streak);
}
