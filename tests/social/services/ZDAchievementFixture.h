// The fixture of achievements: the Game Center bridge's fixture (a started client pointed at the
// stand-in, the offline services over "rivez_offline", the local user 42, Game Center on but not
// signed in) with two mapped achievements, helpers that store definitions and read the progress
// rows with the sqlite3 tool, and the requests that reached one path.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "tests/social/services/ZDGameCenterFixture.h"
#include "tests/support/RunLoopPump.h"

namespace achievements_test {

inline constexpr const char* kAchievementMapping =
    R"({"Achievements": {"7": "gc.first", "8": "gc.second"}})";
inline constexpr const char* kUnlockedPath = "users/@me/unlocked_achievements.xml";

class AchievementFixture : public gamecenter_test::GameCenterBridge {
 protected:
  void SetUp() override {
    GameCenterBridge::SetUp();
    writeMapping(kAchievementMapping);
    startServices();
  }

  // A definition inside the application's version window (the bundle says 2.1).
  static ns::Ref<ZDAchievement> definition(const std::string& id, int gamerscore, int position = 0,
                                           const std::string& endVersion = "9999.99.99") {
    auto achievement = ns::make<ZDAchievement>();
    achievement->setResourceId(id);
    achievement->setTitle("Achievement " + id);
    achievement->setGamerscore(gamerscore);
    achievement->setPositionFromString(std::to_string(position));
    achievement->setStartVersion("0000.00.00");
    achievement->setEndVersion(endVersion);
    return achievement;
  }

  static void define(const std::vector<ns::Ref<ZDAchievement>>& achievements) {
    ZDResourceArray resources(achievements.begin(), achievements.end());
    ZDAchievementService::synchAchievementsList(resources, scores_test::kUserId);
  }

  // "<user>|<percent>|<gamerscore>|P" (pending) or "...|S" (synced) per row of the achievement.
  std::vector<std::string> progress(const std::string& id) const {
    return sql("SELECT user_id || '|' || percent_complete || '|' || gamerscore || '|' || CASE WHEN server_sync_at "
               "IS NULL THEN 'P' ELSE 'S' END FROM unlocked_achievements WHERE achievement_definition_id = " + id);
  }

  // The requests that reached the path (its end), in arrival order.
  std::vector<standin::RecordedRequest> requestsTo(const std::string& path) const {
    std::vector<standin::RecordedRequest> matching;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path.size() >= path.size() && request.path.ends_with(path)) matching.push_back(request);
    }
    return matching;
  }

  // Every value of the parameter, in order.
  static std::vector<std::string> values(const standin::RecordedRequest& request, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& [parameter, value] : request.parameters) {
      if (parameter == name) found.push_back(value);
    }
    return found;
  }

  std::vector<std::string> noticeTexts() const {
    std::vector<std::string> texts;
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      if (call.notice) texts.push_back(call.notice->notificationText());
    }
    return texts;
  }
};

}  // namespace achievements_test
