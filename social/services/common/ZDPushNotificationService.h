// ZDPushNotificationService: tells the server the device's push token, so that it can push notices
// (a friend's challenge) to this device. The registration is sent at once without a notice; its
// reply holds no resources. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDPushNotificationService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDPushNotificationService* sharedInstance();

  // POSTs the token with the device identifier ("udid") and "apns_environment" = "production".
  // No token: the failure delegate runs at once with nil and nothing is sent. Returns the handle,
  // or null when nothing was sent.
  static ns::Ref<ZDRequestHandle> setDeviceToken(const std::optional<ns::Data>& token, const ZDDelegate& onSuccess,
                                                 const ZDDelegate& onFailure);

  // The token as the server takes it: hexadecimal in groups of four bytes joined by "%20" (the
  // escaped blanks of the platform's data description, angle brackets removed).
  static std::string deviceTokenText(const ns::Data& token);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDPushNotificationService() = default;
  ~ZDPushNotificationService() override = default;
};
