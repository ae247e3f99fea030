// ZDUnlockedAchievementNotificationData: the notice of progress on an achievement ("Achievement
// Unlocked!", category 6, type 4) with the achievement and the percentage reached. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/services/achievements/ZDAchievement.h"

class ZDUnlockedAchievementNotificationData final : public ZDNotificationData {
 public:
  static constexpr const char* kText = "Achievement Unlocked!";
  static constexpr int kCategory = 6;
  static constexpr int kType = 4;

  static ns::Ref<ZDUnlockedAchievementNotificationData> dataWithAchievement(ns::Ref<ZDAchievement> achievement,
                                                                            double percentComplete);

  const ns::Ref<ZDAchievement>& unlockedAchievement() const { return unlockedAchievement_; }
  double percentComplete() const { return percentComplete_; }

 private:
  ZDUnlockedAchievementNotificationData() = default;
  ~ZDUnlockedAchievementNotificationData() override = default;

  ns::Ref<ZDAchievement> unlockedAchievement_;
  double percentComplete_ = 0.0;
};
