// ZDUserSettingService: the settings and newsletter calls and the service's name map.
#include "social/services/mypage/ZDUserSettingService.h"

#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/mypage/ZDNewsletterSubscription.h"
#include "social/services/mypage/ZDUserSetting.h"
#include "social/services/mypage/ZDUserSettingPushController.h"

namespace {

// Builds the requests for account settings and newsletter subscriptions, and names the classes
// their replies are read into. The static request methods all go through the one instance held
// here, so initializeService has to run first. Switching by id and by key meet in setUserSetting,
// and both newsletter calls take their address from newsLetterPath.
ns::Ref<ZDUserSettingService> gUserSettingService;

ns::Ref<ZDNotificationData> settingNotice(const char* text) {
  return ZDNotificationData::foreGroundDataWithText(text);
}

}  // namespace

void ZDUserSettingService::initializeService() { initializeServiceIn(gUserSettingService); }
// After this sharedInstance answers null, and the request methods return null without sending.
void ZDUserSettingService::shutdownService() { gUserSettingService = nullptr; }
ZDUserSettingService* ZDUserSettingService::sharedInstance() { return gUserSettingService.get(); }

void ZDUserSettingService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("user_setting", ZDUserSetting::Class());
  // Both element names lead to the same class, so a row is read alike under either name.
  map.addResource("setting", ZDUserSetting::Class());
  map.addResource("user_setting_push_controller", ZDUserSettingPushController::Class());
  map.addResource("news_letter_subscription", ZDNewsletterSubscription::Class());
}

ns::Ref<ZDRequestHandle> ZDUserSettingService::getIndex(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDUserSettingService* service = sharedInstance();
  // No request is made here without the instance and neither delegate is called, so a caller
  // learns of it only from the null handle.
  if (service == nullptr) return nullptr;
  Parameters writer(new ZDHttpNestedQueryStringWriter());
  std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  writer->io("udid", udid);
  return service->getAction("users/@me/settings.xml", writer, onSuccess, onFailure, 2,
                            settingNotice("Downloaded Settings"));
}

ns::Ref<ZDRequestHandle> ZDUserSettingService::getUserSettingWithKey(const std::string& key,
                                                                    const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure) {
  ZDUserSettingService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // The key becomes part of the path: "sound" gives "users/@me/settings/sound.xml".
  return service->getAction("users/@me/settings/" + key + ".xml", Parameters(), onSuccess, onFailure, 2,
                            settingNotice("Downloaded Settings"));
}

// Shared body of the two public setters, which differ only in field: "id" or "key". The setting is
// identified in the posted parameters, not in the path, so the path is the one getIndex reads
// from.
ns::Ref<ZDRequestHandle> ZDUserSettingService::setUserSetting(const char* field, const std::string& identifier,
                                                             bool value, const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure) {
  ZDUserSettingService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters writer(new ZDHttpNestedQueryStringWriter());
  {
    // Both values are written while this scope is alive, which nests them under user_setting. The
    // surrounding block ends the scope before the writer is handed to postAction.
    ZDISerializer::Scope scope(writer.get(), "user_setting", false);
    std::string given = identifier;
    writer->io(field, given);
    writer->io("value", value);
  }
  return service->postAction("users/@me/settings.xml", writer, onSuccess, onFailure, 2,
                             settingNotice("Updated Setting"));
}

ns::Ref<ZDRequestHandle> ZDUserSettingService::setUserSettingWithId(const std::string& settingId, bool value,
                                                                   const ZDDelegate& onSuccess,
                                                                   const ZDDelegate& onFailure) {
  return setUserSetting("id", settingId, value, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDUserSettingService::setUserSettingWithKey(const std::string& key, bool value,
                                                                    const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure) {
  return setUserSetting("key", key, value, onSuccess, onFailure);
}

// Only an absent id falls back to this game's own; a given one is used as it stands. An id of "42"
// gives "client_applications/42/news_letter_subscription.xml", and reading, subscribing and
// unsubscribing all use that same address.
std::string ZDUserSettingService::newsLetterPath(const std::optional<std::string>& clientApplicationId) {
  const std::string id = clientApplicationId ? *clientApplicationId : ZuraDuzav::clientApplicationId().value_or("");
  return "client_applications/" + id + "/news_letter_subscription.xml";
}

ns::Ref<ZDRequestHandle> ZDUserSettingService::getSubscribingToDeveloperNewsLetter(
    const std::optional<std::string>& clientApplicationId, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDUserSettingService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  return service->getAction(newsLetterPath(clientApplicationId), Parameters(), onSuccess, onFailure, 2,
                            settingNotice("Retrieving Data"));
}

ns::Ref<ZDRequestHandle> ZDUserSettingService::setSubscribeToDeveloperNewsLetter(
    bool subscribe, const std::optional<std::string>& clientApplicationId, const ZDDelegate& onSuccess,
    const ZDDelegate& onFailure) {
  ZDUserSettingService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  const std::string path = newsLetterPath(clientApplicationId);
  // Neither request carries parameters: the HTTP method alone tells the server which way to
  // switch.
  if (subscribe)
    return service->postAction(path, Parameters(), onSuccess, onFailure, 2, settingNotice("Subscribing"));
  return service->deleteAction(path, Parameters(), onSuccess, onFailure, 2, settingNotice("Unsubscribing"));
}
