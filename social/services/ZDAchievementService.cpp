// ZDAchievementService, offline: unlocks are logged and go nowhere; no achievement tables.
#include "services/ZDAchievementService.h"

#include "foundation/common/ZDLog.h"

// Answers the achievement calls without a server: an unlock only writes a log line with its
// percentage rounded to a whole number, and the synchronisation calls drop their arguments.
void ZDAchievementService::updateAchievement(const std::string& achievementId, double percentComplete, bool) {
  ZDLog("ZDAchievementService: offline, achievement %s at %.0f%% not sent", achievementId.c_str(),
        percentComplete);
}

void ZDAchievementService::setupOfflineSupport(bool) {}

std::string ZDAchievementService::getLastSyncDateForUserId(const std::string&) { return "1970-01-01 00:00:00"; }

void ZDAchievementService::synchAchievementsList(const ZDResourceArray&, const std::string&) {}

// Neither delegate runs, so a caller must not wait for an answer.
void ZDAchievementService::sendPendingAchievements(const std::string&, bool, const ZDDelegate&, const ZDDelegate&) {}
