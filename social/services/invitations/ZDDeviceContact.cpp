// ZDDeviceContact: its class object, with no element name and an empty field map.
#include "social/services/invitations/ZDDeviceContact.h"

#include "social/services/resources/ZDResourceClassDefinition.h"

const ZDResourceClass& ZDDeviceContact::Class() {
  static const ZDResourceClassDefinition<ZDDeviceContact> instance("ZDDeviceContact", "", std::nullopt, nullptr,
                                                                   [](ZDResourceDataMap&) {});
  return instance;
}
