// ZDAchievementService, offline: unlocks are logged and go nowhere.
#include "services/ZDAchievementService.h"

#include "foundation/common/ZDLog.h"

void ZDAchievementService::updateAchievement(const std::string& achievementId, double percentComplete, bool) {
  ZDLog("ZDAchievementService: offline, achievement %s at %.0f%% not sent", achievementId.c_str(),
        percentComplete);
}
