// VyrEVDSPath: a path of the event data system: a name, an order, a length, a normalisation table
// and the NURBS spline the path follows. Plain data: created by type name, streamed, copied;
// nothing in the engine evaluates it.
//
// Ownership: the path owns its spline (or has none) and deletes it when destroyed. Copies are deep:
// a copied path gets a spline of its own, so every spline has exactly one owner. The spline slot
// is a plain pointer because the object streamer creates the spline into it by offset.
//
// Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrAdvMath/VyrNURBSSpline.h"
#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrCentralTypeDatabase2;

class VyrEVDSPath : public VyrObject {
  VYR_RUNTIME_TYPE(VyrEVDSPath, VyrObject)

 public:
  // Empty name, order 0, length 0, empty table, no spline.
  VyrEVDSPath() = default;
  // The object part as VyrObject (id, deep copy of the property bag), the fields, and a copy of
  // other's spline (none when other has none).
  VyrEVDSPath(const VyrEVDSPath& other);
  // As the copy constructor; this path's former spline is deleted.
  VyrEVDSPath& operator=(const VyrEVDSPath& other);
  // Deletes the spline.
  ~VyrEVDSPath() override;

  // Declares the type in `database`: "name", "order", "length", "spline" (a VyrNURBSSpline pointer,
  // declared not owned, nested definition the spline's, which must be declared first) and
  // "normtable" (a simple vector of floats).
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  // Does nothing: a path raises no object notification when it has been read.
  void OnObjectDeserialised() override;

  const VyrString& GetName() const { return name_; }
  void SetName(const VyrString& name) { name_ = name; }
  int GetOrder() const { return order_; }
  void SetOrder(int order) { order_ = order; }
  float GetLength() const { return length_; }
  void SetLength(float length) { length_ = length; }
  VyrVector<float>& GetNormalisationTable() { return normalisation_table_; }
  const VyrVector<float>& GetNormalisationTable() const { return normalisation_table_; }

  // The spline, or null; it belongs to the path.
  VyrNURBSSpline* GetSpline() { return spline_; }
  const VyrNURBSSpline* GetSpline() const { return spline_; }
  // Hands the spline to the path (null for none); the former one is deleted.
  void SetSpline(std::unique_ptr<VyrNURBSSpline> spline);

 private:
  VyrString name_;
  int order_ = 0;
  float length_ = 0.0f;
  VyrVector<float> normalisation_table_;
  VyrNURBSSpline* spline_ = nullptr;
};
