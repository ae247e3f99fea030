// ZDAchievementService: unlocks achievements. Offline form: an unlock reaches no server and shows no
// notice, and the offline side keeps no achievement tables: nothing is ever synchronised (the last
// synchronisation is the start of 1970) and nothing is pending.
#pragma once

#include <string>

#include "foundation/common/ZDDelegate.h"
#include "services/ZDResource.h"

class ZDAchievementService {
 public:
  ZDAchievementService() = delete;
  static void updateAchievement(const std::string& achievementId, double percentComplete,
                                bool showNotification);

  // The offline side as the offline service calls it.
  static void setupOfflineSupport(bool dropExistingData);
  static std::string getLastSyncDateForUserId(const std::string& userId);
  static void synchAchievementsList(const ZDResourceArray& achievements, const std::string& userId);
  static void sendPendingAchievements(const std::string& userId, bool syncOnly, const ZDDelegate& onSuccess,
                                      const ZDDelegate& onFailure);
};
