// VyrEVDSZone: its type description.
#include "engine/VyrCentral/events/VyrEVDSZone.h"

#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"

// The zone type is bound as a plain int, with no range check here or in its setter. Origin and
// bounds are one attribute each, not one per component.
void VyrEVDSZone::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  auto binder = database->DefineType<VyrEVDSZone>();
  binder.DefineAttribute("name", VYR_MEMBER(VyrEVDSZone, name_));
  binder.DefineAttribute("zone_type", VYR_MEMBER(VyrEVDSZone, zone_type_));
  binder.DefineAttribute("origin", VYR_MEMBER(VyrEVDSZone, origin_));
  binder.DefineAttribute("bounds", VYR_MEMBER(VyrEVDSZone, bounds_));
}
