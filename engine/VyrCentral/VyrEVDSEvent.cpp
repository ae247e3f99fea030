// VyrEVDSEvent: its type description.
#include "VyrCentral/VyrEVDSEvent.h"

#include "VyrCentral/VyrCentralTypeBinder.h"
#include "VyrCentral/VyrMemberOffset.h"

// Registers the event type and ties three attribute names to its members; "eventtype" is written
// without the underscores of the member event_type_.
void VyrEVDSEvent::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  auto binder = database->DefineType<VyrEVDSEvent>();
  binder.DefineAttribute("name", VYR_MEMBER(VyrEVDSEvent, name_));
  binder.DefineAttribute("eventtype", VYR_MEMBER(VyrEVDSEvent, event_type_));
  binder.DefineAttribute("time", VYR_MEMBER(VyrEVDSEvent, time_));
}
