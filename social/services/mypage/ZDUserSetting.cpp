// ZDUserSetting: its class object and field map (read only: nothing is written back).
#include "social/services/mypage/ZDUserSetting.h"

#include "social/foundation/common/ZDPointer.h"
#include "social/services/mypage/ZDUserSettingService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Tells the resource layer how to read a user setting: the element name, the service it belongs
// to, the notification name and a map from four text elements to setters. Class() returns the one
// static instance, which keeps the map for later calls.
class UserSettingClass final : public ZDResourceClassOf<ZDUserSetting> {
 public:
  UserSettingClass() : ZDResourceClassOf<ZDUserSetting>("ZDUserSetting") {}
  std::string getResourceName() const override { return "user_setting"; }
  const ZDResourceDataMap& getDataMap() const override {
    // Only the first call builds the map; later ones return the same object.
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("name", &ZDUserSetting::setName);
      map_->addField("value", &ZDUserSetting::setValue);
      // The value and its type are stored separately as received; nothing here converts the value
      // by its type.
      map_->addField("value_type", &ZDUserSetting::setValueType);
      map_->addField("key", &ZDUserSetting::setKey);
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDUserSettingService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override {
    return "zuraduzav_user_setting_discovered";
  }

 private:
  // Mutable so that the const getDataMap can create it when first asked.
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDUserSetting::Class() {
  static const UserSettingClass instance;
  return instance;
}
