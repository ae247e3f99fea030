// ZDServerNotificationView: the server banner's pictures, text, number and the wait for downloads.
#include "social/dashboard/banners/ZDServerNotificationView.h"

#include "platform/ui/text/ShownText.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/views/ZDImageLoader.h"

namespace {

// A field of the server's notice as far as a banner shows it.
std::string shown(const std::string& field) { return std::string(ui::textBound(field)); }

}  // namespace

// Returns null for a null notice or a missing layout. The default notice is cleared before the
// layout is loaded, so it goes even when no banner follows.
ns::Ref<ZDServerNotificationView> ZDServerNotificationView::showServerNotification(
    ns::Ref<ZDServerNotification> notification, ui::View& view) {
  if (!notification) return nullptr;
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) centre->clearDefaultNotice();
  ns::Ref<ZDServerNotificationView> banner = load<ZDServerNotificationView>(notificationViewName());
  if (!banner) return nullptr;
  ZDServerNotificationView* self = banner.get();
  configureOnNextTurn(banner,
                      [self, notification = std::move(notification), window = ns::Ref<ui::View>(&view)] {
                        self->configureServerNotification(*notification, *window);
                      });
  return banner;
}

// Fills the banner, then presents it at once if no download is outstanding; otherwise the last
// imageFinishedDownloading does.
void ZDServerNotificationView::configureServerNotification(const ZDServerNotification& notification,
                                                           ui::View& view) {
  setPresentationView(view);
  // Holds back presentation while downloads are still being started. If the background finished
  // before the icon was requested, the counts would match at 1 and 1 and the banner would appear
  // half set up.
  settingUpView = true;
  loadImagesWithNotification(notification);
  updateText(notification);
  updateNumber(notification);
  settingUpView = false;
  // True with no URLs at all (0 and 0), and also when every download ended during the set-up.
  if (miDownloadsNeeded == miDownloadsDone) {
    presentForDuration(kLongStaySeconds);
    clearDownloadDelegates();
  }
}

void ZDServerNotificationView::loadImagesWithNotification(const ZDServerNotification& notification) {
  for (ZDImageView* view : {backgroundImage(), statusIndicator(), icon_.get()}) {
    if (view) view->setUnframed(true);
  }
  // The background goes first, because the other two calls read its default image.
  setImageViewImage(backgroundImage(), kBackgroundBackupImage, notification.backgroundDefaultImage(),
                    notification.backgroundImage());
  setImageViewImage(statusIndicator(), kStatusFailureImage, notification.statusDefaultImage(),
                    notification.statusImage());
  setImageViewImage(icon_.get(), kIconBackupImage, notification.iconDefaultImage(), notification.iconImage());
}

// Picks the picture in steps: with neither name nor URL the view is hidden; otherwise the backup
// image is the default, a packaged image that loads replaces it, and a URL starts a download.
void ZDServerNotificationView::setImageViewImage(ZDImageView* view, const char* backupImage,
                                                 const std::string& defaultImageName,
                                                 const std::string& desiredImageUrl) {
  if (view == nullptr) return;
  if (defaultImageName.empty() && desiredImageUrl.empty()) {
    view->setHidden(true);
    return;
  }
  view->setDefaultImage(ZDImageLoader::loadImage(backupImage));
  if (!defaultImageName.empty()) {
    if (ns::Ref<ui::Image> named = ZDImageLoader::loadImage(defaultImageName)) {
      const ui::Image* background = backgroundImage() ? backgroundImage()->defaultImage().get() : nullptr;
      // The left cap leaves kBackgroundRightCap points of the background's current default image:
      // a width of 300 and a right cap of 10 would give 290. For the background view itself that
      // image is the backup set just above.
      const int leftCap = background ? static_cast<int>(background->size().width) - kBackgroundRightCap : 0;
      view->setDefaultImage(named->stretchableImage(leftCap, 0));
      view->setContentMode(ui::ContentMode::ScaleToFill);
    }
  }
  if (!desiredImageUrl.empty()) {
    // Counted, and the delegate set, before the URL, so that a download ending inside setImageUrl
    // is still heard and matched.
    ++miDownloadsNeeded;
    view->setImageDownloadFinishedDelegate(
        ZDDelegate(this, &ZDServerNotificationView::imageFinishedDownloading));
    view->setImageUrl(desiredImageUrl);
  }
}

// Hides all three labels first, then shows the one-line label or the two-line pair. Without a
// first line nothing is shown, even if there is a detail.
void ZDServerNotificationView::updateText(const ZDServerNotification& notification) {
  for (ui::Label* label : {notice(), twoLineTopLabel_.get(), twoLineBottomLabel_.get()}) {
    if (label) label->setHidden(true);
  }
  if (notification.text().empty()) return;
  if (notification.detail().empty()) {
    if (notice()) {
      notice()->setText(shown(notification.text()));
      notice()->setHidden(false);
    }
    return;
  }
  if (twoLineTopLabel_) {
    twoLineTopLabel_->setText(shown(notification.text()));
    twoLineTopLabel_->setHidden(false);
  }
  if (twoLineBottomLabel_) {
    twoLineBottomLabel_->setText(shown(notification.detail()));
    twoLineBottomLabel_->setHidden(false);
  }
}

// The score is text, so "0" counts as a number and is shown; only an empty one hides the label and
// its small icon.
void ZDServerNotificationView::updateNumber(const ZDServerNotification& notification) {
  if (!notification.score().empty()) {
    if (numberLabel_) numberLabel_->setText(shown(notification.score()));
    return;
  }
  if (numberLabel_) numberLabel_->setHidden(true);
  if (smallRivezIconForNumber_) smallRivezIconForNumber_->setHidden(true);
}

void ZDServerNotificationView::imageFinishedDownloading(const ns::Value&, const ns::Value&) {
  ++miDownloadsDone;
  // During set-up the download is only counted; configureServerNotification compares the counts
  // afterwards.
  if (miDownloadsNeeded != miDownloadsDone || settingUpView) return;
  presentForDuration(kLongStaySeconds);
  clearDownloadDelegates();
}

// Called once the banner is presented, so that a later download cannot present it again.
void ZDServerNotificationView::clearDownloadDelegates() {
  for (ZDImageView* view : {backgroundImage(), statusIndicator(), icon_.get()}) {
    if (view) view->setImageDownloadFinishedDelegate(ZDDelegate());
  }
}
