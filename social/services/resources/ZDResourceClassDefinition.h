// ZDResourceClassDefinition: the class object of a resource class described by values: its class
// name, element name, discovered-resource notification, serving service and a function that fills
// its field map on first use. Resource classes whose overridables are plain answers define their
// single class object with it instead of a subclass of their own.
#pragma once

#include <optional>
#include <string>

#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

template <typename Resource>
class ZDResourceClassDefinition final : public ZDResourceClassOf<Resource> {
 public:
  using PopulateMap = void (*)(ZDResourceDataMap& map);
  using ServiceGetter = ZDService* (*)();

  // notification nil: the class posts none. service null: no service serves it.
  ZDResourceClassDefinition(const char* className, const char* elementName,
                            std::optional<std::string> notification, ServiceGetter service, PopulateMap populate)
      : ZDResourceClassOf<Resource>(className),
        elementName_(elementName),
        notification_(std::move(notification)),
        service_(service),
        populate_(populate) {}

  std::string getResourceName() const override { return elementName_; }
  const ZDResourceDataMap& getDataMap() const override {
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      populate_(*map_);
    }
    return *map_;
  }
  ZDService* getService() const override { return service_ != nullptr ? service_() : nullptr; }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return notification_; }

 private:
  std::string elementName_;
  std::optional<std::string> notification_;
  ServiceGetter service_;
  PopulateMap populate_;
  mutable ZDPointer<ZDResourceDataMap> map_;
};
