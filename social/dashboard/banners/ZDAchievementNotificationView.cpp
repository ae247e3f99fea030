// ZDAchievementNotificationView: the achievement banner's text, value, status icon and picture.
#include "social/dashboard/banners/ZDAchievementNotificationView.h"

#include "platform/ns/strings/Format.h"
#include "platform/ui/text/ShownText.h"
#include "social/core/views/ZDImageLoader.h"

// Shows an achievement's progress in a banner that is filled one turn after it is loaded.
// showAchievementNotice returns the banner at once and schedules configureWithNotificationData,
// which sets the text, value and icons. That method then either starts the presentation itself or
// leaves it to the end of the icon's download.
ns::Ref<ZDAchievementNotificationView> ZDAchievementNotificationView::showAchievementNotice(
    ns::Ref<ZDUnlockedAchievementNotificationData> data, ui::View& view) {
  ns::Ref<ZDAchievementNotificationView> banner = load<ZDAchievementNotificationView>(notificationViewName());
  // Without data the loaded banner is returned but never configured, so nothing here presents it.
  if (!banner || !data) return banner;
  ZDAchievementNotificationView* self = banner.get();
  // The data and the view are held by counted references until the next turn. The banner goes in
  // as a bare pointer, with its own reference passed beside the closure.
  configureOnNextTurn(banner, [self, data = std::move(data), window = ns::Ref<ui::View>(&view)] {
    self->configureWithNotificationData(*data, *window);
  });
  return banner;
}

void ZDAchievementNotificationView::configureWithNotificationData(
    const ZDUnlockedAchievementNotificationData& data, ui::View& view) {
  setPresentationView(view);
  if (notice()) notice()->setText(data.notificationText());
  setupDefaultImages();
  if (notificationImage()) {
    notificationImage()->setDefaultImage(ZDImageLoader::loadImage(kDefaultIcon));
    notificationImage()->setUnframed(true);
  }
  achievement_ = data.unlockedAchievement();
  // Without an achievement the notice keeps the record's own text and the picture its default
  // icon.
  if (!achievement_) {
    if (statusIndicator()) statusIndicator()->setHidden(true);
    if (achievementValueText_) achievementValueText_->setHidden(true);
    presentForDuration(kLongStaySeconds);
    return;
  }
  if (notice()) notice()->setText(ns::format("'%s'", std::string(ui::textBound(achievement_->title())).c_str()));
  const double percent = data.percentComplete();
  std::optional<std::string> statusImage;
  // Only exactly 100 counts as complete. The cast below truncates, so 99.9 shows as "99%", while a
  // negative percent hides the value and leaves the status image null.
  if (percent == 100.0) {
    if (achievementValueText_) achievementValueText_->setText(ns::format("%d", achievement_->gamerscore()));
    statusImage = kPointsIcon;
  } else if (percent >= 0) {
    if (achievementValueText_) achievementValueText_->setText(ns::format("%d%%", static_cast<int>(percent)));
    statusImage = kPercentLockIcon;
  } else if (achievementValueText_) {
    achievementValueText_->setHidden(true);
  }
  if (statusIndicator()) {
    statusIndicator()->setDefaultImage(statusImage ? ZDImageLoader::loadImage(*statusImage) : nullptr);
    statusIndicator()->setUnframed(true);
  }

  ZDImageView* picture = notificationImage();
  // An id of 42 looks for "AchievementIcon_42.jpg".
  if (ns::Ref<ui::Image> icon = ZDImageLoader::loadImage(
          ns::format("AchievementIcon_%s.jpg", achievement_->achievementId().c_str()))) {
    if (picture) picture->setDefaultImage(icon);
    presentForDuration(kLongStaySeconds);
  } else if (!achievement_->iconUrl().empty() && picture) {
    // The delegate is set before the URL so that a download ending at once is still heard. Nothing
    // is presented in this branch, because the banner waits for that call.
    picture->setImageDownloadFinishedDelegate(
        ZDDelegate(this, &ZDAchievementNotificationView::iconFinishedDownloading));
    picture->setImageUrl(achievement_->iconUrl());
  } else {
    // With no URL, or no picture view to load it, no download will ever report back, so the banner
    // is presented now.
    presentForDuration(kLongStaySeconds);
  }
}
