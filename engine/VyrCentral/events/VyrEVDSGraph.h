// VyrEVDSGraph: a graph of the event data system, a named list of points. Plain data: created by
// type name, streamed, copied; nothing in the engine interprets the points. Also the text form of
// a graph point, through which the points are streamed.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextForm.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrCentralTypeDatabase2;

class VyrEVDSGraph : public VyrObject {
  VYR_RUNTIME_TYPE(VyrEVDSGraph, VyrObject)

 public:
  // Four floats and a 32-bit int, kept and streamed in this order ("%f,%f,%f,%f,%d" as text). The
  // engine gives the fields no meaning; the authoring tool does.
  struct GraphPoint {
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t tag = 0;
  };

  // Empty name, no points.
  VyrEVDSGraph() = default;
  // The object part as VyrObject (id, deep copy of the property bag), then the name and the points.
  VyrEVDSGraph(const VyrEVDSGraph& other) = default;
  VyrEVDSGraph& operator=(const VyrEVDSGraph& other) = default;
  ~VyrEVDSGraph() override = default;

  // Declares the type in `database`: "name" and "points" (a simple vector of graph points).
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  const VyrString& GetName() const { return name_; }
  void SetName(const VyrString& name) { name_ = name; }
  VyrVector<GraphPoint>& GetPoints() { return points_; }
  const VyrVector<GraphPoint>& GetPoints() const { return points_; }

 private:
  VyrString name_;
  VyrVector<GraphPoint> points_;
};

// The text form of a graph point: "%f,%f,%f,%f,%d", the four values then the tag. Reading sets the
// point to zero first and succeeds only when all five fields parsed.
template <>
struct VyrSerialiserTextForm<VyrEVDSGraph::GraphPoint> {
  static void Write(const VyrEVDSGraph::GraphPoint& value, VyrString& out);
  static bool Read(const VyrString& text, VyrEVDSGraph::GraphPoint& value);
};
