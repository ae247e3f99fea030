// ZDPushNotificationService: the token's text and its registration call.
#include "social/services/common/ZDPushNotificationService.h"

#include "platform/ns/strings/Format.h"
#include "social/core/device/ZDDeviceIdentifier.h"

namespace {

// Holds the one running service and registers a push token through it. setDeviceToken turns the
// raw token into text, writes it with the device identifier into a parameter list and hands that
// to the service's POST. initializeService has to run first, since the call goes through the
// shared instance.
ns::Ref<ZDPushNotificationService> gPushNotificationService;

}  // namespace

void ZDPushNotificationService::initializeService() { initializeServiceIn(gPushNotificationService); }
void ZDPushNotificationService::shutdownService() { gPushNotificationService = nullptr; }
ZDPushNotificationService* ZDPushNotificationService::sharedInstance() {
  return gPushNotificationService.get();
}

void ZDPushNotificationService::populateKnownResources(ZDResourceNameMap&) {}

std::string ZDPushNotificationService::deviceTokenText(const ns::Data& token) {
  std::string text;
  for (size_t index = 0; index < token.length(); ++index) {
    // The separator goes before bytes 4, 8 and so on, never at the start or end: 01 02 03 04 05
    // becomes "01020304%2005".
    if (index > 0 && index % 4 == 0) text += "%20";
    text += ns::format("%02x", token.bytes()[index]);
  }
  return text;
}

ns::Ref<ZDRequestHandle> ZDPushNotificationService::setDeviceToken(const std::optional<ns::Data>& token,
                                                                   const ZDDelegate& onSuccess,
                                                                   const ZDDelegate& onFailure) {
  if (!token) {
    onFailure.invoke(ns::Value());
    return nullptr;
  }
  ZDPushNotificationService* service = sharedInstance();
  // Without a running service neither delegate is invoked; the null handle is the only sign.
  if (service == nullptr) return nullptr;
  Parameters writer(new ZDHttpNestedQueryStringWriter());
  std::string environment = "production";
  std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  std::string tokenText = deviceTokenText(*token);
  writer->io("apns_environment", environment);
  writer->io("udid", udid);
  writer->io("device_token", tokenText);
  return service->postAction("push_notification_device_tokens.xml", writer, onSuccess, onFailure, 0, nullptr);
}
