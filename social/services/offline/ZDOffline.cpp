// ZDOffline: its class object and field map (three nested lists, classes from the service's map).
#include "social/services/offline/ZDOffline.h"

#include "social/services/offline/ZDOfflineService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Builds, on the first call, the one description the resource reader uses for an "offline"
// element, binding each of its three lists to a setter and a getter. The service is fetched
// through a lambda, so it is looked up when asked for and not when the description is built.
const ZDResourceClass& ZDOffline::Class() {
  static const ZDResourceClassDefinition<ZDOffline> instance(
      "ZDOffline", "offline", std::nullopt,
      [] { return static_cast<ZDService*>(ZDOfflineService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addNestedResourceArrayField("achievements", &ZDOffline::setAchievements, &ZDOffline::achievements);
        map.addNestedResourceArrayField("leaderboards", &ZDOffline::setLeaderboards, &ZDOffline::leaderboards);
        map.addNestedResourceArrayField("leaderboard_aggregations", &ZDOffline::setLeaderboardAggregations,
                                        &ZDOffline::leaderboardAggregations);
      });
  return instance;
}
