// The social notification permission page.
#include "social/pages/common/ZDSocialNotificationController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/services/account/ZDImageUrl.h"
#include "social/services/account/ZDSocialNotification.h"
#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Puts one yes or no question to the player and acts on the answer. The notification has to be set
// before the page appears, because viewWillAppear() is what copies it into the views. The picture
// comes from the post's own URL or, without one, from a look-up that ends in imageUrlReceived().
// Both buttons then pass through rememberChoice() and dismiss().
ZDSocialNotificationController::ZDSocialNotificationController()
    : ZDViewController(std::string("SocialNotification") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDSocialNotificationController> ZDSocialNotificationController::page() {
  return ns::Ref<ZDSocialNotificationController>::adopt(new ZDSocialNotificationController());
}

void ZDSocialNotificationController::registerClass() {
  using Page = ZDSocialNotificationController;
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDSocialNotificationController", "UIViewController");
  // The outlet and action names are the strings the page's layout links by, so a rename has to be
  // made in both places.
  page.outlets = {{"notificationText", zd_layout::outlet(&Page::setNotificationText)},
                  {"applicationLabel", zd_layout::outlet(&Page::setApplicationLabel)},
                  {"notificationImage", zd_layout::outlet(&Page::setNotificationImage)},
                  {"rememberSwitch", zd_layout::outlet(&Page::setRememberSwitch)},
                  {"networkIcon1", zd_layout::outlet(&Page::setNetworkIcon1)},
                  {"networkIcon2", zd_layout::outlet(&Page::setNetworkIcon2)}};
  page.actions = {{"yesButtonClicked:", zd_layout::action(&Page::yesButtonClicked)},
                  {"noButtonClicked:", zd_layout::action(&Page::noButtonClicked)}};
}

void ZDSocialNotificationController::setSocialNotification(ns::Ref<ns::Object> notification) {
  // A failed cast leaves null, which also drops an earlier notification; viewWillAppear() then
  // fills nothing and yes sends nothing.
  mSocialNotification =
      ns::Ref<ZDSocialNotification>(dynamic_cast<ZDSocialNotification*>(notification.get()));
}

void ZDSocialNotificationController::addSocialNetworkIcon(const std::string& imageName) {
  // The facade adds the icons before the page shows: the icon views come with the view.
  view();
  // Being hidden is what marks a place as free. The layout starts both hidden, so the first call
  // takes icon 1, the second icon 2, and a third finds none.
  for (ui::ImageView* icon : {mNetworkIcon1.get(), mNetworkIcon2.get()}) {
    if (icon == nullptr || !icon->isHidden()) continue;
    icon->setImage(ZDImageLoader::loadImage(imageName));
    icon->setHidden(false);
    return;
  }
}

void ZDSocialNotificationController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  if (!mSocialNotification) return;
  if (mNotificationImage) {
    // The post's picture stands alone: no profile frame around it.
    mNotificationImage->setUnframed(true);
    // A post that already has its URL needs no request.
    if (mSocialNotification->imageUrl()) {
      mNotificationImage->setImageUrl(mSocialNotification->imageUrl());
    } else {
      mNotificationImage->showLoadingIndicator();
      // A post without an identifier is looked up under an empty name.
      ZDSocialNotificationService::getImageUrlForNotificationImageNamed(
          mSocialNotification->imageIdentifier().value_or(""),
          ZDDelegate(this, &ZDSocialNotificationController::imageUrlReceived),
          ZDDelegate(this, &ZDSocialNotificationController::imageUrlFailed));
    }
  }
  if (mNotificationText) mNotificationText->setText(mSocialNotification->text());
}

void ZDSocialNotificationController::imageUrlReceived(const ns::Value& series, const ns::Value&) {
  const ns::Ref<ZDPaginatedSeries> page = series.objectAs<ZDPaginatedSeries>();
  // Only the first item counts. An answer that is no series, or whose first item is no ZDImageUrl,
  // ends at the null check below and leaves view and post unchanged.
  const ns::Ref<ns::Object> first = page ? page->objectAtIndex(0) : nullptr;
  const auto* found = dynamic_cast<const ZDImageUrl*>(first.get());
  if (found == nullptr) return;
  // The URL goes to the view and then into the post, so a later viewWillAppear() takes the direct
  // path instead of looking it up again.
  if (mNotificationImage) mNotificationImage->setImageUrl(found->url());
  // The post carries the picture the player saw.
  if (mSocialNotification) mSocialNotification->setImageUrl(found->url());
}

void ZDSocialNotificationController::yesButtonClicked() {
  // Sending does not depend on the remember switch; without a notification, yes still stores the
  // choice and closes.
  if (mSocialNotification)
    ZDSocialNotificationService::sendWithoutRequestingPermissionWithSocialNotification(mSocialNotification);
  rememberChoice(true);
  dismiss();
}

void ZDSocialNotificationController::noButtonClicked() {
  rememberChoice(false);
  dismiss();
}

void ZDSocialNotificationController::rememberChoice(bool allowed) {
  // A missing switch counts as off, so nothing is stored.
  if (!mRememberSwitch || !mRememberSwitch->isOn()) return;
  // Two separate settings: one says that an answer exists, the other what it is. A remembered no
  // stores true and then false.
  ZuraDuzav::setUserHasRememberedChoiceForNotifications(true);
  ZuraDuzav::setUserAllowsNotifications(allowed);
}

void ZDSocialNotificationController::dismiss() { ZuraDuzav::dismissDashboard(); }
