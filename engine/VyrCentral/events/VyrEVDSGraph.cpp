// VyrEVDSGraph: its type description and the text form of its points.
#include "engine/VyrCentral/events/VyrEVDSGraph.h"

#include <cstdio>

#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"

// The points are bound as one attribute holding the whole vector; each element's text comes from
// the Write and Read specialisation below.
void VyrEVDSGraph::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  auto binder = database->DefineType<VyrEVDSGraph>();
  binder.DefineAttribute("name", VYR_MEMBER(VyrEVDSGraph, name_));
  binder.DefineAttribute("points", VYR_MEMBER(VyrEVDSGraph, points_));
}

void VyrSerialiserTextForm<VyrEVDSGraph::GraphPoint>::Write(const VyrEVDSGraph::GraphPoint& value,
                                                            VyrString& out) {
  // "%f" keeps six decimals, so text loses precision: 0.1234567 is written as 0.123457.
  out.sprintf("%f,%f,%f,%f,%d", static_cast<double>(value.values[0]), static_cast<double>(value.values[1]),
              static_cast<double>(value.values[2]), static_cast<double>(value.values[3]), value.tag);
}

bool VyrSerialiserTextForm<VyrEVDSGraph::GraphPoint>::Read(const VyrString& text,
                                                           VyrEVDSGraph::GraphPoint& value) {
  // Clearing first means a short text leaves no stale fields: "1,2" gives values 1, 2, 0, 0 and
  // tag 0, and returns false because sscanf converted 2 fields, not 5. Text after the fifth field
  // is ignored.
  value = VyrEVDSGraph::GraphPoint();
  return std::sscanf(text.c_str(), "%f,%f,%f,%f,%d", &value.values[0], &value.values[1], &value.values[2],
                     &value.values[3], &value.tag) == 5;
}
