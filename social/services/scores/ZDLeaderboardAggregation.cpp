// ZDLeaderboardAggregation: its class object and field map.
#include "social/services/scores/ZDLeaderboardAggregation.h"

#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/scores/ZDLeaderboardService.h"

// Describes how a "leaderboard_aggregation" element becomes an object: both ids are kept as text
// through the mapped setters, and ZDLeaderboardService is looked up through a callback. The
// definition is built on the first call and shared by later ones.
const ZDResourceClass& ZDLeaderboardAggregation::Class() {
  static const ZDResourceClassDefinition<ZDLeaderboardAggregation> instance(
      "ZDLeaderboardAggregation", "leaderboard_aggregation", "zuraduzav_leaderboard_aggregations_discovered",
      [] { return static_cast<ZDService*>(ZDLeaderboardService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("aggregate_leaderboard_id", &ZDLeaderboardAggregation::setAggregateLeaderboardId);
        map.addField("leaderboard_pushing_changes_id", &ZDLeaderboardAggregation::setLeaderboardPushingChangesId);
      });
  return instance;
}
