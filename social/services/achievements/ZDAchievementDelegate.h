// ZDAchievementDelegate: the class-wide delegate of ZDAchievement. Every message is optional: the
// default body does nothing. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"

class ZDAchievement;
namespace ui {
class Image;
}

class ZDAchievementDelegate {
 public:
  // After updateProgressionComplete on an achievement.
  virtual void didUpdateProgressionCompleteZDAchievement(ZDAchievement& /*achievement*/) {}
  virtual void didFailUpdateProgressionCompleteZDAchievement(ZDAchievement& /*achievement*/) {}
  // After submitDeferredAchievements.
  virtual void didSubmitDeferredAchievements() {}
  virtual void didFailSubmittingDeferredAchievements() {}
  // After getIcon.
  virtual void didGetIcon(const ns::Ref<ui::Image>& /*icon*/, ZDAchievement& /*achievement*/) {}
  virtual void didFailGetIconZDAchievement(ZDAchievement& /*achievement*/) {}

 protected:
  ~ZDAchievementDelegate() = default;
};
