// ZDUserSettingService: the player's account settings on the server (the list of rows, one
// setting, switching an on/off setting by id or key) and the subscription to a game maker's
// newsletter. Every call goes under a foreground notice (request type 2); its success delegate
// receives a ZDPaginatedSeries, its failure delegate the failed loader. Each returns the request's
// handle, or null when the road refused it. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDUserSettingService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDUserSettingService* sharedInstance();

  // The rows of the settings page; the request carries the device identifier as "udid".
  static ns::Ref<ZDRequestHandle> getIndex(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getUserSettingWithKey(const std::string& key, const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure);
  // user_setting[id] (or user_setting[key]) and user_setting[value].
  static ns::Ref<ZDRequestHandle> setUserSettingWithId(const std::string& settingId, bool value,
                                                       const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> setUserSettingWithKey(const std::string& key, bool value,
                                                        const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // No application id means this game's.
  static ns::Ref<ZDRequestHandle> getSubscribingToDeveloperNewsLetter(
      const std::optional<std::string>& clientApplicationId, const ZDDelegate& onSuccess,
      const ZDDelegate& onFailure);
  // POST subscribes, DELETE on the same path unsubscribes.
  static ns::Ref<ZDRequestHandle> setSubscribeToDeveloperNewsLetter(
      bool subscribe, const std::optional<std::string>& clientApplicationId, const ZDDelegate& onSuccess,
      const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDUserSettingService() = default;
  ~ZDUserSettingService() override = default;

  static ns::Ref<ZDRequestHandle> setUserSetting(const char* field, const std::string& identifier, bool value,
                                                 const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static std::string newsLetterPath(const std::optional<std::string>& clientApplicationId);
};
