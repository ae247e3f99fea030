// VyrRuntimeType: the root of the engine's own runtime typing (no compiler type information).
// Every participating class carries a static `class_RTTID`, a pointer-sized id that is the address
// of a token private to that class: unique per class, never null, compared by value only, not
// stable between runs. A class answers five questions about itself through the virtual operations
// below; the root answers none of them positively. VyrObject and the classes declared with
// VYR_RUNTIME_TYPE (VyrObject.h) build on it, and VyrCast (VyrCast.h) down-casts through it.
//
// Threads: ids are constants; the questions allocate nothing and are safe wherever the object is.
#pragma once

using VyrRuntimeTypeId = const void*;

class VyrRuntimeType {
 public:
  static constexpr char rtti_token = 0;
  static constexpr VyrRuntimeTypeId VyrRuntimeTypeRTTID = &rtti_token;

  virtual ~VyrRuntimeType() = default;

  // The id of the object's class.
  virtual VyrRuntimeTypeId RTTGetType() const { return VyrRuntimeTypeRTTID; }
  // True when the object is of the class with that id or derives from it.
  virtual bool RTTSubClassOf(VyrRuntimeTypeId) const { return false; }
  // True when that id is the class's direct base.
  virtual bool RTTImmediateSubClassOf(VyrRuntimeTypeId) const { return false; }
  // The object viewed as the class of that name (case-sensitive) or id, or null when it is
  // neither that class nor derived from it. A null name gives null.
  virtual void* RTTGetAs(const char*) const { return nullptr; }
  virtual void* RTTGetAs(VyrRuntimeTypeId) const { return nullptr; }
};
