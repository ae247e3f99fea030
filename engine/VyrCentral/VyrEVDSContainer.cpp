// VyrEVDSContainer: its type description.
#include "VyrCentral/VyrEVDSContainer.h"

#include "VyrCentral/VyrCentralTypeBinder.h"
#include "VyrCentral/VyrMemberOffset.h"

// Registers the container type and ties five attribute names to its members, the four lists first
// and the name last.
void VyrEVDSContainer::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  // The attributes are declared through this binder, so the type has to be defined first.
  auto binder = database->DefineType<VyrEVDSContainer>();
  binder.DefineAttribute("paths", VYR_MEMBER(VyrEVDSContainer, paths_));
  binder.DefineAttribute("graphs", VYR_MEMBER(VyrEVDSContainer, graphs_));
  binder.DefineAttribute("zones", VYR_MEMBER(VyrEVDSContainer, zones_));
  binder.DefineAttribute("events", VYR_MEMBER(VyrEVDSContainer, events_));
  binder.DefineAttribute("name", VYR_MEMBER(VyrEVDSContainer, name_));
}
