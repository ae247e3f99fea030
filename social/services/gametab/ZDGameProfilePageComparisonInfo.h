// ZDGameProfilePageComparisonInfo: a game's profile page with the scores of two users in it (the
// local player and the one compared), as the game profile page shows them side by side. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/resources/ZDResource.h"

class ZDGameProfilePageComparisonInfo : public ZDResource {
 public:
  ZDGameProfilePageComparisonInfo() = default;

  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // The page; null when the reply held none.
  ns::Ref<ZDGameProfilePageInfo> gameProfilePageInfo() const { return gameProfilePageInfo_; }
  void setGameProfilePageInfo(ns::Ref<ZDGameProfilePageInfo> info) { gameProfilePageInfo_ = std::move(info); }

  int localUsersAchievementsScore() const { return localUsersAchievementsScore_; }
  int comparedUsersAchievementsScore() const { return comparedUsersAchievementsScore_; }
  int localUsersChallengesScore() const { return localUsersChallengesScore_; }
  int comparedUsersChallengesScore() const { return comparedUsersChallengesScore_; }
  int localUsersLeaderboardsScore() const { return localUsersLeaderboardsScore_; }
  int comparedUsersLeaderboardsScore() const { return comparedUsersLeaderboardsScore_; }
  // The field map's setters: decimal text.
  void setLocalUsersAchievementsScore(const std::string& score);
  void setComparedUsersAchievementsScore(const std::string& score);
  void setLocalUsersChallengesScore(const std::string& score);
  void setComparedUsersChallengesScore(const std::string& score);
  void setLocalUsersLeaderboardsScore(const std::string& score);
  void setComparedUsersLeaderboardsScore(const std::string& score);

 private:
  ~ZDGameProfilePageComparisonInfo() override = default;

  ns::Ref<ZDGameProfilePageInfo> gameProfilePageInfo_;
  int localUsersAchievementsScore_ = 0;
  int comparedUsersAchievementsScore_ = 0;
  int localUsersChallengesScore_ = 0;
  int comparedUsersChallengesScore_ = 0;
  int localUsersLeaderboardsScore_ = 0;
  int comparedUsersLeaderboardsScore_ = 0;
};
