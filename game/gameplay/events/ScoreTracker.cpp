// ScoreTracker: the scores, bests and passed-best flags of a game's players.
#include "game/gameplay/events/ScoreTracker.h"

#include "engine/VyrCore/common/VyrLog.h"

// Keeps one score entry per player and changes the entries from event handlers. Additions, stored
// bests and new kicks all reach an entry through Entry, so a player number outside the game is
// logged and changes nothing. The handlers are subscribed through the member copy of the event
// lists, and the destructor uses the same copy to remove them.
ScoreTracker::ScoreTracker(int playerCount, const GameEvents& game_events)
    : entries(static_cast<std::size_t>(playerCount > 0 ? playerCount : 0)), events(game_events) {
  SubscribeIfPresent(events.mode.score_increase, this, &ScoreTracker::IncreaseScore);
  SubscribeIfPresent(events.mode.restart, this, &ScoreTracker::Reset);
  SubscribeIfPresent(events.world.new_kick, this, &ScoreTracker::NewKick);
  SubscribeIfPresent(events.world.goal_missed, this, &ScoreTracker::GoalMissed);
  Reset();
}

// Each line mirrors one in the constructor; a handler left subscribed would be called on a
// destroyed tracker.
ScoreTracker::~ScoreTracker() {
  UnsubscribeIfPresent(events.mode.score_increase, this, &ScoreTracker::IncreaseScore);
  UnsubscribeIfPresent(events.mode.restart, this, &ScoreTracker::Reset);
  UnsubscribeIfPresent(events.world.new_kick, this, &ScoreTracker::NewKick);
  UnsubscribeIfPresent(events.world.goal_missed, this, &ScoreTracker::GoalMissed);
}

ScoreInfo* ScoreTracker::Entry(int player) {
  if (player < 0 || player >= GetPlayerCount()) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "ScoreTracker: no player %d of %d", player, GetPlayerCount());
    return nullptr;
  }
  return &entries[static_cast<std::size_t>(player)];
}

const ScoreInfo* ScoreTracker::GetEntry(int player) const {
  return const_cast<ScoreTracker*>(this)->Entry(player);
}

void ScoreTracker::IncreaseScore(const ScoreAdditionInfo& info) {
  ScoreInfo* entry = Entry(info.player);
  if (entry == nullptr) return;
  // Both flags need the score before the addition. With both bests at 100, going from 90 to 110
  // sets both; going on to 120 sets passed_best again, as the best is now 110, but clears
  // passed_starting_best.
  const int old = entry->score;
  entry->score = old + info.points * info.multiplier;
  entry->passed_starting_best = old <= entry->starting_best && entry->score > entry->starting_best;
  entry->passed_best = old <= entry->best && entry->score > entry->best;
  // Must follow the flags: raised earlier, the best would equal the score and passed_best could
  // not be set.
  if (entry->score > entry->best) entry->best = entry->score;
}

void ScoreTracker::SetHighScore(int player, int best) {
  ScoreInfo* entry = Entry(player);
  if (entry == nullptr) return;
  entry->starting_best = best;
  entry->best = best;
  entry->passed_best = best < entry->score;
  entry->passed_starting_best = entry->passed_best;
}

void ScoreTracker::StoredBestRaised(int player, int best) {
  ScoreInfo* entry = Entry(player);
  if (entry == nullptr) return;
  entry->starting_best = best;
  // A best that play has already raised higher is kept: 120 stays when 100 is stored.
  if (entry->best < best) entry->best = best;
}

void ScoreTracker::NewKick(const KickInfo& kick) {
  ScoreInfo* entry = Entry(kick.player);
  if (entry != nullptr) entry->passed_starting_best = false;
}

void ScoreTracker::GoalMissed(const KickInfo&) {}

void ScoreTracker::Reset() {
  for (ScoreInfo& entry : entries) {
    entry.score = 0;
    entry.passed_best = false;
    entry.passed_starting_best = false;
  }
}
