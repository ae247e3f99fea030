// ZDDeviceContact: its class object, with no element name and an empty field map.
#include "services/ZDDeviceContact.h"

#include "services/ZDResourceClassDefinition.h"

const ZDResourceClass& ZDDeviceContact::Class() {
  static const ZDResourceClassDefinition<ZDDeviceContact> instance("ZDDeviceContact", "", std::nullopt, nullptr,
                                                                   [](ZDResourceDataMap&) {});
  return instance;
}
