// ZDSocialNotificationService: the shared instance and its hook, the permission step and the two
// server calls.
#include "social/services/account/ZDSocialNotificationService.h"

#include "platform/ns/strings/CountedWords.h"
#include "platform/ns/strings/Format.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/account/ZDImageUrl.h"
#include "social/services/account/ZDSocialNotification.h"
#include "social/services/account/ZDSocialNotificationApi.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/achievements/ZDUnlockedAchievement.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

// Sends social posts in two stages. The sendWith methods build a notification and pass it to
// sendWithSocialNotification, which first fetches the player's linked credentials and carries the
// notification along to the callbacks. Once they arrive, a suitable credential and the player's
// remembered choice decide whether to post, to ask first or to do nothing. The post itself goes
// out from sendWithoutRequestingPermissionWithSocialNotification. initializeService must run
// first, since requests are refused without the shared instance.
constexpr const char* kNotificationsPath = "notifications.xml";
constexpr const char* kImageUrlPathFormat = "client_applications/%s/notification_images/show.xml";
constexpr const char* kPublishedFormat = "Published Game Event: %s";
constexpr const char* kGameIcon = "game_icon";
constexpr int kSocialNoticeCategory = 7;
constexpr int kSocialNoticeType = 1;

// Holds the reference behind sharedInstance(); initializeService fills it and shutdownService
// clears it.
ns::Ref<ZDSocialNotificationService>& socialNotificationServiceSlot() {
  static ns::Ref<ZDSocialNotificationService> sInstance;
  return sInstance;
}

// The objects of the first section of a sectioned reply; none for a reply without sections.
ns::Array firstSectionObjects(const ns::Value& reply) {
  const ns::Ref<ZDPaginatedSeries> series = reply.objectAs<ZDPaginatedSeries>();
  if (!series) return {};
  const ns::Ref<ns::Object> first = series->objectAtIndex(0);
  const auto* section = dynamic_cast<const ZDTableSectionDescription*>(first.get());
  if (section == nullptr || section->page() == nullptr) return {};
  return ns::Array(section->page()->begin(), section->page()->end());
}

}  // namespace

// Null until initializeService and again after shutdownService, so whoever calls through it must
// test it first. The permission step in this file calls the function directly and does not depend
// on the hook.
ZDSocialNotificationService::GlobalPermissionsQuery ZDSocialNotificationService::hasGlobalPermissionsQuery = nullptr;

void ZDSocialNotificationService::initializeService() {
  initializeServiceIn(socialNotificationServiceSlot());
  hasGlobalPermissionsQuery = &ZDSocialNotificationService::_hasGlobalPermissionsOnLinkedCredentials;
}

void ZDSocialNotificationService::shutdownService() {
  hasGlobalPermissionsQuery = nullptr;
  socialNotificationServiceSlot() = nullptr;
}

// The pointer is borrowed from the slot and is null outside the service's lifetime, so the request
// methods test it before use.
ZDSocialNotificationService* ZDSocialNotificationService::sharedInstance() {
  return socialNotificationServiceSlot().get();
}

void ZDSocialNotificationService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource(ZDImageUrl::Class().getResourceName(), ZDImageUrl::Class());
}

ns::Ref<ZDRequestHandle> ZDSocialNotificationService::sendWithText(const std::string& text) {
  return sendWithSocialNotification(ZDSocialNotification::withText(text));
}

ns::Ref<ZDRequestHandle> ZDSocialNotificationService::sendWithText(const std::string& text,
                                                                   const std::string& imageName) {
  return sendWithSocialNotification(ns::make<ZDSocialNotification>(text, imageName));
}

ns::Ref<ZDRequestHandle> ZDSocialNotificationService::sendWithText(const std::string& text,
                                                                   const std::string& imageName,
                                                                   const std::string& linkedUrl) {
  return sendWithSocialNotification(ZDSocialNotification::withImageNamed(text, imageName, linkedUrl));
}

ns::Ref<ZDRequestHandle> ZDSocialNotificationService::sendWithAchievement(const ZDUnlockedAchievement& unlocked,
                                                                          const std::string& linkedUrl) {
  const ns::Ref<ZDAchievement> achievement = unlocked.achievement();
  // Named by its title: the server's, else the one the game's own definition gives it; an
  // achievement known by neither is not named by its number.
  std::string title = achievement ? achievement->title() : "";
  // The local definition is consulted only when the server's title is empty, and it may be missing
  // as well, which leaves the title empty.
  if (title.empty() && achievement) {
    if (const ns::Ref<ZDAchievement> defined =
            ZDAchievementService::getAchievement(achievement->achievementId()))
      title = defined->title();
  }
  const std::string what = title.empty() ? "an achievement" : "\"" + title + "\"";
  ns::Ref<ZDSocialNotification> notification = ZDSocialNotification::withImageType(
      ns::format("I unlocked %s in \"%s\"!", what.c_str(), ZuraDuzav::applicationShortDisplayName().c_str()),
      ZDSocialNotification::kAchievementDefinitions, unlocked.resourceId().value_or(""), linkedUrl);
  if (achievement) notification->setImageUrl(achievement->iconUrl());
  return sendWithSocialNotification(notification);
}

// No single achievement is named, so the fixed identifier game_icon is used. It is sent as
// image_id, because the image kind is not notification_images.
ns::Ref<ZDRequestHandle> ZDSocialNotificationService::sendWithAchievements(int count) {
  return sendWithSocialNotification(ZDSocialNotification::withImageType(
      ns::format("I unlocked %s in \"%s\"!", ns::countedNoun(count, "achievement", "achievements").c_str(),
                 ZuraDuzav::applicationShortDisplayName().c_str()),
      ZDSocialNotification::kAchievementDefinitions, kGameIcon));
}

ns::Ref<ZDRequestHandle> ZDSocialNotificationService::sendWithSocialNotification(
    const ns::Ref<ZDSocialNotification>& notification) {
  ZDSocialNotificationService* service = sharedInstance();
  if (service == nullptr || !notification) return nullptr;
  // The notification travels with the request and comes back as the callbacks' second argument.
  // The service keeps no current post in a member, so several sends can overlap without mixing
  // their texts.
  const ns::Value carried{ns::Ref<ns::Object>(notification)};
  return ZDUsersCredentialService::getIndexOnSuccess(
      ZDDelegate(service, &ZDSocialNotificationService::_credentialsReceived, carried),
      ZDDelegate(service, &ZDSocialNotificationService::_credentialsFailed, carried), true);
}

// Runs the permission step, then reports success even if no credential qualified or the player had
// refused. The handle the sender received belongs to the credentials request; a post started from
// here has a handle of its own, which is not passed back.
void ZDSocialNotificationService::_credentialsReceived(const ns::Value& series, const ns::Value& notification) {
  // A reply without sections gives an empty list, so the check below fails and nothing is posted.
  const ns::Array credentials = firstSectionObjects(series);
  const ns::Ref<ZDSocialNotification> post = notification.objectAs<ZDSocialNotification>();
  if (post && _hasGlobalPermissionsOnLinkedCredentials(credentials)) {
    _requestPermissionToSendSocialNotification(post, credentials);
  }
  ZDSocialNotificationApi::sendSuccess();
}

void ZDSocialNotificationService::_credentialsFailed(const ns::Value&, const ns::Value&) {
  ZDSocialNotificationApi::sendFailure();
}

// One linked credential with global permissions is enough. The e-mail credential does not count: a
// list holding only that one gives false, and adding a network credential with permissions gives
// true. Entries of another type are skipped, and an empty list gives false.
bool ZDSocialNotificationService::_hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials) {
  for (const ns::Value& value : credentials) {
    const ns::Ref<ZDUsersCredential> credential = value.objectAs<ZDUsersCredential>();
    if (credential && !credential->isHttpBasic() && credential->hasGlobalPermissions()) return true;
  }
  return false;
}

void ZDSocialNotificationService::_requestPermissionToSendSocialNotification(
    const ns::Ref<ZDSocialNotification>& notification, const ns::Array& credentials) {
  // The remembered choice must be tested first, as it has three outcomes: no choice yet opens the
  // permission page, a remembered yes posts at once, and a remembered no ends here silently.
  if (!ZuraDuzav::userHasRememberedChoiceForNotifications()) {
    ZuraDuzav::launchRequestUserPermissionForSocialNotification(notification, credentials);
  } else if (ZuraDuzav::userAllowsNotifications()) {
    sendWithoutRequestingPermissionWithSocialNotification(notification);
  }
}

// Posts at once, without looking at credentials or the remembered choice, so callers must have
// settled permission beforehand. A post with text "Hi", kind notification_images, image "win" and
// no link sends msg, image_type and image_name, but no url.
ns::Ref<ZDRequestHandle> ZDSocialNotificationService::sendWithoutRequestingPermissionWithSocialNotification(
    const ns::Ref<ZDSocialNotification>& notification) {
  ZDSocialNotificationService* service = sharedInstance();
  if (service == nullptr || !notification) return nullptr;
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  // Absent values are left out.
  auto write = [&parameters](const char* name, const std::optional<std::string>& value) {
    if (value) parameters->addAsciiParameter(name, value);
  };
  write("msg", notification->text());
  write("image_type", notification->imageType());
  // The identifier is a name for the game's own images and an id for other kinds. An absent kind
  // compares unequal and selects image_id, but a text-only post has no identifier either, so
  // neither is written.
  const bool namedImage = notification->imageType() == ZDSocialNotification::kNotificationImages;
  write(namedImage ? "image_name" : "image_id", notification->imageIdentifier());
  write("url", notification->url());
  // The notice text for a post "Hi" is "Published Game Event: Hi"; the notification is attached to
  // the notice as its user data.
  ns::Ref<ZDNotificationData> notice = ZDNotificationData::dataWithText(
      ns::format(kPublishedFormat, notification->text().c_str()), kSocialNoticeCategory, kSocialNoticeType);
  notice->setNotificationUserData(notification);
  return service->postAction(kNotificationsPath, parameters,
                             ZDDelegate(service, &ZDSocialNotificationService::_notificationSent),
                             ZDDelegate(service, &ZDSocialNotificationService::_notificationFailed),
                             kNoticedRequestType, notice);
}

// Both outcomes of the post are ignored: the delegate was already told after the permission step,
// so it does not learn whether the server accepted the post.
void ZDSocialNotificationService::_notificationSent(const ns::Value&, const ns::Value&) {}

void ZDSocialNotificationService::_notificationFailed(const ns::Value&, const ns::Value&) {}

ns::Ref<ZDRequestHandle> ZDSocialNotificationService::getImageUrlForNotificationImageNamed(
    const std::string& imageName, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDSocialNotificationService* service = sharedInstance();
  // The caller supplied its own failure delegate, so a missing service is reported through it,
  // before this method returns, as well as by the null handle.
  if (service == nullptr) {
    onFailure.invoke();
    return nullptr;
  }
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  parameters->addAsciiParameter("image_name", imageName);
  const std::string path =
      ns::format(kImageUrlPathFormat, ZuraDuzav::clientApplicationId().value_or("").c_str());
  return service->getAction(path, parameters, onSuccess, onFailure, kPlainRequestType, nullptr);
}
