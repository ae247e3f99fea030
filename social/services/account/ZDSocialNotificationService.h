// ZDSocialNotificationService: posts social notifications, which the server publishes on the
// social networks the player linked. Before a post the player's linked credentials are read; only
// when one of them (other than the e-mail one) carries global permission is the player asked (or
// a remembered answer applied) and the notification posted. Nothing is posted otherwise, silently.
//
// The game's own extension asks _hasGlobalPermissionsOnLinkedCredentials through
// hasGlobalPermissionsQuery, which the shared instance publishes while it exists (null otherwise).
// One shared instance. Main thread.
#pragma once

#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDSocialNotification;
class ZDUnlockedAchievement;

class ZDSocialNotificationService : public ZDService {
 public:
  // YES when a credential other than the e-mail-and-password one holds global permission.
  using GlobalPermissionsQuery = bool (*)(const ns::Array& credentials);
  static GlobalPermissionsQuery hasGlobalPermissionsQuery;

  static void initializeService();
  static void shutdownService();
  static ZDSocialNotificationService* sharedInstance();

  // A notification of the text (with the game's named image and a link) through the permission
  // step. The handle of the credential request, or null.
  static ns::Ref<ZDRequestHandle> sendWithText(const std::string& text);
  static ns::Ref<ZDRequestHandle> sendWithText(const std::string& text, const std::string& imageName);
  static ns::Ref<ZDRequestHandle> sendWithText(const std::string& text, const std::string& imageName,
                                               const std::string& linkedUrl);
  static ns::Ref<ZDRequestHandle> sendWithSocialNotification(const ns::Ref<ZDSocialNotification>& notification);
  // POST "notifications.xml"; its outcome reaches nobody.
  static ns::Ref<ZDRequestHandle> sendWithoutRequestingPermissionWithSocialNotification(
      const ns::Ref<ZDSocialNotification>& notification);
  // The post of one unlock (with a link, or none when empty), and of a count of unlocks.
  static ns::Ref<ZDRequestHandle> sendWithAchievement(const ZDUnlockedAchievement& unlocked,
                                                      const std::string& linkedUrl = "");
  static ns::Ref<ZDRequestHandle> sendWithAchievements(int count);
  // The credentials are ZDUsersCredential objects; anything else counts as no permission.
  static bool _hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials);
  // Opens the permission page, or applies the remembered answer.
  static void _requestPermissionToSendSocialNotification(const ns::Ref<ZDSocialNotification>& notification,
                                                         const ns::Array& credentials);
  // GET the URL of a named notification image; a series of ZDImageUrl.
  static ns::Ref<ZDRequestHandle> getImageUrlForNotificationImageNamed(const std::string& imageName,
                                                                       const ZDDelegate& onSuccess,
                                                                       const ZDDelegate& onFailure);

  // Targets of the credential request (the notification travels as the second argument) and of the
  // post, which end in nothing.
  void _credentialsReceived(const ns::Value& series, const ns::Value& notification);
  void _credentialsFailed(const ns::Value& loader, const ns::Value& notification);
  void _notificationSent(const ns::Value& series, const ns::Value& unused);
  void _notificationFailed(const ns::Value& loader, const ns::Value& unused);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDSocialNotificationService() = default;
  ~ZDSocialNotificationService() override = default;
};
