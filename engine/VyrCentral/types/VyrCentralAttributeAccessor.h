// VyrCentralAttributeAccessor: reads and writes one member variable of an object, as declared in
// the key-based type database (VyrCentralTypeDatabase2). This untyped base streams the member;
// VyrCentralAttributeAccessorTyped<T> adds typed access, VyrCentralAttributeAccessorVariable<T>
// implements both over a member at an offset.
//
// Threads: main thread only.
#pragma once

class VyrObject;
class VyrStream;

class VyrCentralAttributeAccessor {
 public:
  VyrCentralAttributeAccessor() = default;
  VyrCentralAttributeAccessor(const VyrCentralAttributeAccessor&) = delete;
  VyrCentralAttributeAccessor& operator=(const VyrCentralAttributeAccessor&) = delete;
  virtual ~VyrCentralAttributeAccessor() = default;

  // Writes the member of `object` to the stream; false when the object has no such member or the
  // stream did not take it.
  virtual bool Serialise(const VyrObject* object, VyrStream* stream) = 0;
  // Reads the member of `object` from the stream; false when the object has no such member or the
  // value did not read.
  virtual bool Deserialise(VyrObject* object, VyrStream* stream) = 0;
};

// Typed access to a member of type T.
template <typename T>
class VyrCentralAttributeAccessorTyped : public VyrCentralAttributeAccessor {
 public:
  // Copies the member into `value`; false when the object has no such member.
  virtual bool Get(const VyrObject* object, T& value) const = 0;
  // Copies `value` into the member; false when the object has no such member.
  virtual bool Set(VyrObject* object, const T& value) const = 0;
};
