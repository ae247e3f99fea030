// ZDUnlockedAchievementNotificationData: the notice record of an achievement's progress.
#include "social/services/achievements/ZDUnlockedAchievementNotificationData.h"

// Builds the notice in one step: the fixed text, category and type go through the base record's
// setters, while the achievement and percentage are stored here and have getters only.
ns::Ref<ZDUnlockedAchievementNotificationData> ZDUnlockedAchievementNotificationData::dataWithAchievement(
    ns::Ref<ZDAchievement> achievement, double percentComplete) {
  auto data = ns::Ref<ZDUnlockedAchievementNotificationData>::adopt(new ZDUnlockedAchievementNotificationData());
  data->setNotificationText(kText);
  data->setNotificationCategory(kCategory);
  data->setNotificationType(kType);
  data->unlockedAchievement_ = std::move(achievement);
  data->percentComplete_ = percentComplete;
  return data;
}
