// VyrEVDSContainer: the event data system's container, gathering named paths, graphs, zones and
// events under a name. It holds its elements by value and owns them; copies copy every element
// by its own rules (so copied paths get their own splines).
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/events/VyrEVDSEvent.h"
#include "engine/VyrCentral/events/VyrEVDSGraph.h"
#include "engine/VyrCentral/events/VyrEVDSPath.h"
#include "engine/VyrCentral/events/VyrEVDSZone.h"
#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrCentralTypeDatabase2;

class VyrEVDSContainer : public VyrObject {
  VYR_RUNTIME_TYPE(VyrEVDSContainer, VyrObject)

 public:
  // Four empty lists and an empty name.
  VyrEVDSContainer() = default;
  // The object part as VyrObject (id, deep copy of the property bag), then each list element by
  // element, then the name.
  VyrEVDSContainer(const VyrEVDSContainer& other) = default;
  VyrEVDSContainer& operator=(const VyrEVDSContainer& other) = default;
  ~VyrEVDSContainer() override = default;

  // Declares the type in `database`: "paths", "graphs", "zones", "events" (vectors of the element
  // classes) and "name".
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  VyrVector<VyrEVDSPath>& GetPaths() { return paths_; }
  const VyrVector<VyrEVDSPath>& GetPaths() const { return paths_; }
  VyrVector<VyrEVDSGraph>& GetGraphs() { return graphs_; }
  const VyrVector<VyrEVDSGraph>& GetGraphs() const { return graphs_; }
  VyrVector<VyrEVDSZone>& GetZones() { return zones_; }
  const VyrVector<VyrEVDSZone>& GetZones() const { return zones_; }
  VyrVector<VyrEVDSEvent>& GetEvents() { return events_; }
  const VyrVector<VyrEVDSEvent>& GetEvents() const { return events_; }
  const VyrString& GetName() const { return name_; }
  void SetName(const VyrString& name) { name_ = name; }

 private:
  VyrVector<VyrEVDSPath> paths_;
  VyrVector<VyrEVDSGraph> graphs_;
  VyrVector<VyrEVDSZone> zones_;
  VyrVector<VyrEVDSEvent> events_;
  VyrString name_;
};
