// BlockerTracker: blocker hits per kick, the blockers-struck statistic and its achievements.
#include "game/gameplay/events/BlockerTracker.h"

#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"

// Counts obstacle hits for the current kick and in the lasting statistics, awarding achievements
// on exact counts. NewKick zeroes the per-kick count and BlockerHit raises both before checking
// them.
BlockerTracker::~BlockerTracker() { Unsubscribe(); }

void BlockerTracker::SetupGameEvents(const GameEvents& game_events) {
  // Must come before the copy is replaced, since the old lists can be reached only through it.
  Unsubscribe();
  events = game_events;
  SubscribeIfPresent(events.world.new_kick, this, &BlockerTracker::NewKick);
  SubscribeIfPresent(events.world.obstacle_hit, this, &BlockerTracker::BlockerHit);
  subscribed = true;
}

void BlockerTracker::Unsubscribe() {
  if (!subscribed) return;
  UnsubscribeIfPresent(events.world.new_kick, this, &BlockerTracker::NewKick);
  UnsubscribeIfPresent(events.world.obstacle_hit, this, &BlockerTracker::BlockerHit);
  subscribed = false;
}

void BlockerTracker::NewKick(const KickInfo&) { hits_this_kick = 0; }

void BlockerTracker::BlockerHit() {
  hits_this_kick++;
  Statistics::GetInstance().num_blockers_struck++;
  CheckBlockerAchievements();
}

void BlockerTracker::CheckBlockerAchievements() {
  // Equality awards this on the second hit of a kick; a third hit does not repeat it.
  if (hits_this_kick == 2) VyrZuraDuzav::AwardAchievement("357934");
  if (Statistics::GetInstance().num_blockers_struck == 100) VyrZuraDuzav::AwardAchievement("357974");
}
