// ZDServerNotification: the class object and field map of server notices.
#include "ui/ZDServerNotification.h"

#include "services/ZDResourceDataMap.h"

namespace {

class ServerNotificationClass final : public ZDResourceClassOf<ZDServerNotification> {
 public:
  ServerNotificationClass() : ZDResourceClassOf("ZDServerNotification") {}
  std::string getResourceName() const override { return "server_notification"; }
  const ZDResourceDataMap& getDataMap() const override {
    static const ZDPointer<ZDResourceDataMap> map = [] {
      ZDPointer<ZDResourceDataMap> fields(new ZDResourceDataMap());
      fields->addField("text", &ZDServerNotification::setText, &ZDServerNotification::text);
      return fields;
    }();
    return *map;
  }
  // Server notices belong to no service that the client starts.
  ZDService* getService() const override { return nullptr; }
  std::optional<std::string> getResourceDiscoveredNotification() const override {
    return "zuraduzav_server_notification_received";
  }
};

}  // namespace

const ZDResourceClass& ZDServerNotification::Class() {
  static const ServerNotificationClass instance;
  return instance;
}
