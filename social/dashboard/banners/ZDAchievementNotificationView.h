// ZDAchievementNotificationView: the banner of progress on an achievement: its title in quotes, the
// gamer score with the points icon once complete, else the whole percent with the lock icon, and
// the achievement's icon as the picture. It slides in at once when the icon is at hand (packaged or
// cached as "AchievementIcon_<id>.jpg"), else when the icon's download ends, well or badly.
// Main thread only.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDUnlockedAchievementNotificationData.h"

class ZDAchievementNotificationView : public ZDNotificationView {
 public:
  static constexpr const char* kDefaultIcon = "ZDUnlockedAchievementIcon.png";
  static constexpr const char* kPointsIcon = "ZDRivezPointsWhite.png";
  static constexpr const char* kPercentLockIcon = "ORivezPercentLockWhite.png";

  static std::string notificationViewName() { return "AchievementNotificationView"; }

  // Made by name from its layout.
  ZDAchievementNotificationView() = default;

  // Loads the banner and configures it with the record on the next turn, in the view.
  static ns::Ref<ZDAchievementNotificationView> showAchievementNotice(
      ns::Ref<ZDUnlockedAchievementNotificationData> data, ui::View& view);

  ui::Label* achievementValueText() const { return achievementValueText_.get(); }
  void setAchievementValueText(ns::Ref<ui::Label> label) { achievementValueText_ = std::move(label); }
  const ns::Ref<ZDAchievement>& achievement() const { return achievement_; }

 protected:
  ~ZDAchievementNotificationView() override = default;

 private:
  void configureWithNotificationData(const ZDUnlockedAchievementNotificationData& data, ui::View& view);

  ns::Ref<ui::Label> achievementValueText_;
  ns::Ref<ZDAchievement> achievement_;
};
