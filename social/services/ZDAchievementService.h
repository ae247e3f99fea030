// ZDAchievementService: unlocks achievements. Offline form: an unlock reaches no server and shows no
// notice.
#pragma once

#include <string>

class ZDAchievementService {
 public:
  ZDAchievementService() = delete;
  static void updateAchievement(const std::string& achievementId, double percentComplete,
                                bool showNotification);
};
