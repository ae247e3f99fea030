// ZDOffline: the offline configuration (element "offline"), from the bundle's offline configuration
// file or as the second resource of a bootstrap reply: the achievement definitions, the leaderboard
// definitions and the aggregate links. Main thread.
#pragma once

#include "social/services/resources/ZDResource.h"

class ZDOffline : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  ZDResourceArray achievements() const { return achievements_; }
  void setAchievements(ZDResourceArray achievements) { achievements_ = std::move(achievements); }
  ZDResourceArray leaderboards() const { return leaderboards_; }
  void setLeaderboards(ZDResourceArray leaderboards) { leaderboards_ = std::move(leaderboards); }
  ZDResourceArray leaderboardAggregations() const { return leaderboardAggregations_; }
  void setLeaderboardAggregations(ZDResourceArray aggregations) {
    leaderboardAggregations_ = std::move(aggregations);
  }

 private:
  ZDResourceArray achievements_;
  ZDResourceArray leaderboards_;
  ZDResourceArray leaderboardAggregations_;
};
