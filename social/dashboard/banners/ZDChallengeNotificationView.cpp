// ZDChallengeNotificationView: the challenge banner's icon, challenger and text.
#include "social/dashboard/banners/ZDChallengeNotificationView.h"

#include "platform/ns/strings/Format.h"
#include "platform/ui/text/ShownText.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeDefinition.h"
#include "social/services/common/ZDUser.h"

// Shows a received challenge in a banner that is filled one turn after it is loaded.
// showChallengeNotice schedules configureWithNotificationData, which sets the default icon, the
// challenger's picture and the text. Both ways of finishing with a challenge, a downloaded icon or
// none to fetch, go through iconFinishedDownloading.
ns::Ref<ZDChallengeNotificationView> ZDChallengeNotificationView::showChallengeNotice(
    ns::Ref<ZDReceivedChallengeNotificationData> data, ui::View& view) {
  ns::Ref<ZDChallengeNotificationView> banner = load<ZDChallengeNotificationView>(notificationViewName());
  if (!banner || !data) return banner;
  ZDChallengeNotificationView* self = banner.get();
  // The closure keeps the data and the view alive until the next turn; the banner's own reference
  // is passed beside it, so the bare self is enough inside.
  configureOnNextTurn(banner, [self, data = std::move(data), window = ns::Ref<ui::View>(&view)] {
    self->configureWithNotificationData(*data, *window);
  });
  return banner;
}

void ZDChallengeNotificationView::configureWithNotificationData(
    const ZDReceivedChallengeNotificationData& data, ui::View& view) {
  setPresentationView(view);
  if (notice()) notice()->setText(data.notificationText());
  setupDefaultImages();
  if (challengeIcon_) challengeIcon_->setDefaultImage(ZDImageLoader::loadImage(kDefaultIcon));
  challengeToUser_ = data.receivedChallengeToUser();
  // With no challenge there is no icon to wait for, so the banner is presented at once with the
  // notice's text and the default icon.
  if (!challengeToUser_) {
    for (ui::View* part :
         {static_cast<ui::View*>(statusIndicator()), static_cast<ui::View*>(challengerProfileImage_.get()),
          static_cast<ui::View*>(challengerText_.get())}) {
      if (part) part->setHidden(true);
    }
    presentForDuration(kLongStaySeconds);
    return;
  }
  const ZDChallenge* challenge = challengeToUser_->challenge().get();
  // Each link from record to challenge to challenger may be null, and the steps below accept a
  // null at either one.
  const ZDUser* challenger = challenge ? challenge->challenger().get() : nullptr;
  // Set before the URL is given, so that an icon that loads at once still finds its listener.
  if (challengeIcon_) {
    challengeIcon_->setImageDownloadFinishedDelegate(
        ZDDelegate(this, &ZDChallengeNotificationView::iconFinishedDownloading));
  }
  if (challengerProfileImage_) {
    challengerProfileImage_->setUseSharpCorners(true);
    challengerProfileImage_->useProfilePictureFromUser(challenger);
  }
  if (challengerText_) {
    // A missing challenger gives an empty name, and the text then reads " has challenged you!".
    const std::string name = challenger ? std::string(ui::textBound(challenger->name())) : std::string();
    challengerText_->setText(ns::format(kChallengerTextFormat, name.c_str()));
  }
  const ZDChallengeDefinition* definition = challenge ? challenge->challengeDefinition().get() : nullptr;
  if (definition && !definition->iconUrl().empty() && challengeIcon_) {
    challengeIcon_->setImageUrl(definition->iconUrl());
  } else {
    // No download will call back in this case, so the handler is called directly with empty
    // values.
    iconFinishedDownloading(ns::Value(), ns::Value());
  }
}
