// VyrEVDSContainer: its type description.
#include "engine/VyrCentral/events/VyrEVDSContainer.h"

#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"

// Declares the container type, then binds the names of its four element lists and its own name to
// the private members that hold them.
void VyrEVDSContainer::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  auto binder = database->DefineType<VyrEVDSContainer>();
  // Attribute names are separate strings, so renaming a member does not change them.
  binder.DefineAttribute("paths", VYR_MEMBER(VyrEVDSContainer, paths_));
  binder.DefineAttribute("graphs", VYR_MEMBER(VyrEVDSContainer, graphs_));
  binder.DefineAttribute("zones", VYR_MEMBER(VyrEVDSContainer, zones_));
  binder.DefineAttribute("events", VYR_MEMBER(VyrEVDSContainer, events_));
  binder.DefineAttribute("name", VYR_MEMBER(VyrEVDSContainer, name_));
}
