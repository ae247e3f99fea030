// The permission page's record and the player's yes.
#include "pages/ZDSocialNotificationController.h"

#include "services/ZDSocialNotification.h"
#include "services/ZDSocialNotificationService.h"

// Holds one notification until the player agrees, then hands it to the service. What the page is
// given meanwhile is recorded in the order it comes.
ns::Ref<ZDSocialNotificationController> ZDSocialNotificationController::page() {
  return ns::Ref<ZDSocialNotificationController>::adopt(new ZDSocialNotificationController());
}

void ZDSocialNotificationController::setSocialNotification(ns::Ref<ns::Object> notification) {
  record("setSocialNotification");
  notification_ = std::move(notification);
}

void ZDSocialNotificationController::addSocialNetworkIcon(const std::string& imageName) {
  // The name follows a space, so "a.png" is recorded as "addSocialNetworkIcon a.png".
  record("addSocialNetworkIcon " + imageName);
}

void ZDSocialNotificationController::agree() {
  // The page accepts any object, so agreeing sends nothing when none was set or it is of another
  // type.
  ns::Ref<ZDSocialNotification> notification(dynamic_cast<ZDSocialNotification*>(notification_.get()));
  if (notification) ZDSocialNotificationService::sendWithoutRequestingPermissionWithSocialNotification(notification);
}
