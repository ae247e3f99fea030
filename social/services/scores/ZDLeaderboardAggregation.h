// ZDLeaderboardAggregation: one link of the server's aggregate boards (element
// "leaderboard_aggregation"): scores on the board leaderboardPushingChangesId also feed the
// aggregate board aggregateLeaderboardId. Main thread.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"

class ZDLeaderboardAggregation : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& aggregateLeaderboardId() const { return aggregateLeaderboardId_; }
  void setAggregateLeaderboardId(const std::string& id) { aggregateLeaderboardId_ = id; }
  const std::string& leaderboardPushingChangesId() const { return leaderboardPushingChangesId_; }
  void setLeaderboardPushingChangesId(const std::string& id) { leaderboardPushingChangesId_ = id; }

 private:
  std::string aggregateLeaderboardId_;
  std::string leaderboardPushingChangesId_;
};
