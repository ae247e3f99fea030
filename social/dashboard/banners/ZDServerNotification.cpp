// ZDServerNotification: the class object and field map of server notices.
#include "social/dashboard/banners/ZDServerNotification.h"

#include "social/services/common/ZDServerNotificationService.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Describes server notices to the resource code: their resource name, their fields and the service
// they belong to. The field map pairs each key with a setter and a getter of the notice, and both
// the map and the class object are made on first use and then shared.
class ServerNotificationClass final : public ZDResourceClassOf<ZDServerNotification> {
 public:
  ServerNotificationClass() : ZDResourceClassOf("ZDServerNotification") {}
  std::string getResourceName() const override { return "server_notification"; }
  const ZDResourceDataMap& getDataMap() const override {
    // Built once by the lambda at the first call; later calls return the same map, so the
    // reference stays valid.
    static const ZDPointer<ZDResourceDataMap> map = [] {
      ZDPointer<ZDResourceDataMap> fields(new ZDResourceDataMap());
      using N = ZDServerNotification;
      fields->addField("showDefaultNotification", &N::setShowDefaultNotification, &N::showDefaultNotification);
      fields->addField("text", &N::setText, &N::text);
      fields->addField("detail", &N::setDetail, &N::detail);
      // The keys are the names in the data and differ from the members here: "backDefaultImage"
      // fills backgroundDefaultImage. Renaming a member is harmless, changing a key is not.
      fields->addField("backDefaultImage", &N::setBackgroundDefaultImage, &N::backgroundDefaultImage);
      fields->addField("backImage", &N::setBackgroundImage, &N::backgroundImage);
      fields->addField("iconDefaultImage", &N::setIconDefaultImage, &N::iconDefaultImage);
      fields->addField("iconImage", &N::setIconImage, &N::iconImage);
      fields->addField("statusDefaultImage", &N::setStatusDefaultImage, &N::statusDefaultImage);
      fields->addField("statusImage", &N::setStatusImage, &N::statusImage);
      fields->addField("score", &N::setScore, &N::score);
      fields->addField("inputTab", &N::setInputTab, &N::inputTab);
      fields->addField("inputControllerName", &N::setInputControllerName, &N::inputControllerName);
      return fields;
    }();
    return *map;
  }
  // Server notices belong to a service that the client does not start.
  ZDService* getService() const override { return ZDServerNotificationService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override {
    return "zuraduzav_server_notification_received";
  }
};

}  // namespace

// A local static is made at the first call, so callers do not depend on the order in which files
// initialise their globals.
const ZDResourceClass& ZDServerNotification::Class() {
  static const ServerNotificationClass instance;
  return instance;
}
