// VyrEVDSGraph: a graph of the event data system, a named list of points. Plain data: created by
// type name, streamed, copied; nothing in the engine interprets the points.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "VyrCentral/VyrObject.h"
#include "VyrCore/VyrContainers.h"
#include "VyrCore/VyrString.h"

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

  const VyrString& GetName() const { return name_; }
  void SetName(const VyrString& name) { name_ = name; }
  VyrVector<GraphPoint>& GetPoints() { return points_; }
  const VyrVector<GraphPoint>& GetPoints() const { return points_; }

 private:
  VyrString name_;
  VyrVector<GraphPoint> points_;
};
