// TestWorldOwner: the mode's lists and its trackers.
#include "tests/game/gameplay/world/TestWorldOwner.h"

// Joins the mode's own event lists with the world's so that one goal tracker and one score tracker
// hear both. The combined set is kept for the world and the runner to take afterwards. Score
// entries exist only between ConnectTrackers and DisconnectTrackers; outside that span the answer
// is null.
KickParameterFactory& TestWorldOwner::GetKickFactory() {
  return factory_override != nullptr ? *factory_override : local_factory;
}

const ScoreInfo* TestWorldOwner::GetScoreInfo(int player) const {
  return score_tracker != nullptr ? score_tracker->GetEntry(player) : nullptr;
}

GameModeEvents TestWorldOwner::GetModeEvents() {
  // Holds pointers to this owner's members, so the lists are usable only while the owner lives.
  GameModeEvents events;
  events.restart = &restart_;
  events.score_increase = &score_increase_;
  events.score_changed = &score_changed_;
  events.multiplier_changed = &multiplier_changed_;
  events.game_over = &game_over_;
  events.sweet_goal_converted = &sweet_goal_converted_;
  events.sweet_goal_not_converted = &sweet_goal_not_converted_;
  events.bullseye_hit = &bullseye_hit_;
  events.target_hit = &target_hit_;
  events.lives_changed = &lives_changed_;
  events.kill_bullseye_streak = &kill_bullseye_streak_;
  return events;
}

void TestWorldOwner::ConnectTrackers(const GameWorldEvents& world_events) {
  // Must be filled first: both trackers are set up from it.
  game_events = GameEvents(world_events, GetModeEvents());
  goal_tracker = std::make_unique<GoalTracker>(1);
  goal_tracker->SetupGameEvents(game_events);
  score_tracker = std::make_unique<ScoreTracker>(1, game_events);
}

void TestWorldOwner::DisconnectTrackers() {
  // After this GetGoalTracker has nothing to return and must not be called.
  score_tracker.reset();
  goal_tracker.reset();
}
