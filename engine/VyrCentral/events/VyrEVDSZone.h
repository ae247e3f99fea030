// VyrEVDSZone: a zone of the event data system, a named, typed region given by an origin and its
// bounds. Plain data: created by type name, streamed, copied; nothing in the engine interprets it.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrCentralTypeDatabase2;

class VyrEVDSZone : public VyrObject {
  VYR_RUNTIME_TYPE(VyrEVDSZone, VyrObject)

 public:
  // Empty name, zone type 0, origin and bounds zero.
  VyrEVDSZone() = default;
  // The object part as VyrObject (id, deep copy of the property bag), then every field.
  VyrEVDSZone(const VyrEVDSZone& other) = default;
  VyrEVDSZone& operator=(const VyrEVDSZone& other) = default;
  ~VyrEVDSZone() override = default;

  // Declares the type in `database`: "name", "zone_type", "origin" and "bounds".
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  const VyrString& GetName() const { return name_; }
  void SetName(const VyrString& name) { name_ = name; }
  int GetZoneType() const { return zone_type_; }
  void SetZoneType(int zone_type) { zone_type_ = zone_type; }
  const VyrVector3& GetOrigin() const { return origin_; }
  void SetOrigin(const VyrVector3& origin) { origin_ = origin; }
  const VyrVector3& GetBounds() const { return bounds_; }
  void SetBounds(const VyrVector3& bounds) { bounds_ = bounds; }

 private:
  VyrString name_;
  int zone_type_ = 0;
  VyrVector3 origin_;
  VyrVector3 bounds_;
};
