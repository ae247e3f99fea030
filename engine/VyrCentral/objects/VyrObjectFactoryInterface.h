// VyrObjectFactoryInterface: the view of a factory of engine objects that the type databases and
// the object streamer use: create by type name, and find instancers by name or by built type.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrInstancerInterface;
class VyrObject;

class VyrObjectFactoryInterface {
 public:
  VyrObjectFactoryInterface() = default;
  VyrObjectFactoryInterface(const VyrObjectFactoryInterface&) = delete;
  VyrObjectFactoryInterface& operator=(const VyrObjectFactoryInterface&) = delete;
  virtual ~VyrObjectFactoryInterface() = default;

  // A new object of the registered type name built from "name=value|..." parameters (defaults
  // when empty), or null for an unknown name. The caller owns the result.
  virtual VyrObject* InstanceVyrObject(int heap, const VyrString& type, const VyrString& parameters) = 0;
  // The instancer registered under that name, or null.
  virtual VyrInstancerInterface* GetInstancerInterface(const VyrString& type) = 0;
  // Empties `instancers`, then appends every instancer that builds `type` and its registered name
  // (`names` is appended to, not emptied).
  virtual void GetInstancerInterfacesForType(const VyrString& type,
                                             VyrVector<VyrInstancerInterface*>& instancers,
                                             VyrVector<VyrString>& names) = 0;
};
