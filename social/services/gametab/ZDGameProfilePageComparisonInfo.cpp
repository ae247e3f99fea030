// ZDGameProfilePageComparisonInfo: its class object and field map.
#include "social/services/gametab/ZDGameProfilePageComparisonInfo.h"

#include "platform/ns/collections/Value.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Describes the comparison resource to the resource layer and turns its score text into numbers.
// Class() hands out one shared class object, whose getDataMap() builds the field map on first use
// and keeps it. The map ties element names to setter and getter pairs of the resource: the nested
// page goes in as an object, while the six scores go in as text through setters that share
// scoreFromText, and come out as int.
class ComparisonInfoClass final : public ZDResourceClassOf<ZDGameProfilePageComparisonInfo> {
 public:
  ComparisonInfoClass()
      : ZDResourceClassOf<ZDGameProfilePageComparisonInfo>("ZDGameProfilePageComparisonInfo") {}
  std::string getResourceName() const override { return "game_profile_page_comparison_info"; }
  const ZDResourceDataMap& getDataMap() const override;
  ZDService* getService() const override { return nullptr; }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  // Empty until getDataMap() first runs; mutable because that const method fills it.
  mutable ZDPointer<ZDResourceDataMap> map_;
};

const ZDResourceDataMap& ComparisonInfoClass::getDataMap() const {
  // Built once, then reused, so the page's class object is asked for at first use and not while
  // this object is constructed. The check takes no lock and relies on the main-thread rule.
  if (!map_) {
    using Info = ZDGameProfilePageComparisonInfo;
    map_.reset(new ZDResourceDataMap());
    map_->addNestedResourceField("game_profile_page_info", &Info::setGameProfilePageInfo,
                                 &Info::gameProfilePageInfo, ZDGameProfilePageInfo::Class());
    // "user", singular, in this one element: the server's name.
    map_->addField("local_user_achievements_score", &Info::setLocalUsersAchievementsScore,
                   &Info::localUsersAchievementsScore);
    map_->addField("compared_users_achievements_score", &Info::setComparedUsersAchievementsScore,
                   &Info::comparedUsersAchievementsScore);
    map_->addField("local_users_challenges_score", &Info::setLocalUsersChallengesScore,
                   &Info::localUsersChallengesScore);
    map_->addField("compared_users_challenges_score", &Info::setComparedUsersChallengesScore,
                   &Info::comparedUsersChallengesScore);
    map_->addField("local_users_leaderboards_score", &Info::setLocalUsersLeaderboardsScore,
                   &Info::localUsersLeaderboardsScore);
    map_->addField("compared_users_leaderboards_score", &Info::setComparedUsersLeaderboardsScore,
                   &Info::comparedUsersLeaderboardsScore);
  }
  return *map_;
}

// The one conversion behind the six setters: the text "1250" is stored as 1250. A score whose
// setter is not called keeps its initial 0, so a 0 can also mean that no score came.
int scoreFromText(const std::string& text) { return ns::Value(text).intValue(); }

}  // namespace

const ZDResourceClass& ZDGameProfilePageComparisonInfo::Class() {
  // Built on the first call and kept for the rest of the run, so references to it and to the map
  // it owns stay valid.
  static const ComparisonInfoClass instance;
  return instance;
}

void ZDGameProfilePageComparisonInfo::setLocalUsersAchievementsScore(const std::string& score) {
  localUsersAchievementsScore_ = scoreFromText(score);
}
void ZDGameProfilePageComparisonInfo::setComparedUsersAchievementsScore(const std::string& score) {
  comparedUsersAchievementsScore_ = scoreFromText(score);
}
void ZDGameProfilePageComparisonInfo::setLocalUsersChallengesScore(const std::string& score) {
  localUsersChallengesScore_ = scoreFromText(score);
}
void ZDGameProfilePageComparisonInfo::setComparedUsersChallengesScore(const std::string& score) {
  comparedUsersChallengesScore_ = scoreFromText(score);
}
void ZDGameProfilePageComparisonInfo::setLocalUsersLeaderboardsScore(const std::string& score) {
  localUsersLeaderboardsScore_ = scoreFromText(score);
}
void ZDGameProfilePageComparisonInfo::setComparedUsersLeaderboardsScore(const std::string& score) {
  comparedUsersLeaderboardsScore_ = scoreFromText(score);
}
