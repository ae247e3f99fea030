// VyrEVDSEvent: its type description.
#include "engine/VyrCentral/events/VyrEVDSEvent.h"

#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"

// The quoted strings are the names the type database knows the fields by. They are set by hand,
// apart from the member names: "eventtype" stands for event_type_.
void VyrEVDSEvent::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  auto binder = database->DefineType<VyrEVDSEvent>();
  binder.DefineAttribute("name", VYR_MEMBER(VyrEVDSEvent, name_));
  binder.DefineAttribute("eventtype", VYR_MEMBER(VyrEVDSEvent, event_type_));
  binder.DefineAttribute("time", VYR_MEMBER(VyrEVDSEvent, time_));
}
