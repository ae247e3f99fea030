// VyrCentralAttributeAccessorVariable<T>: the accessor of a member of type T at a byte offset in
// objects of one runtime-typed class (the owner), streamed through a value serialiser. The member
// is found from the object's view as the owner class (RTTGetAs of the owner's id), so an object
// that is not of the owner class (or derived from it) has no such member and every call fails.
//
// Ownership: the serialiser is borrowed (it belongs to the database). Threads: main thread only.
#pragma once

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/serialisation/VyrSerialiser.h"
#include "engine/VyrCentral/types/VyrCentralAttributeAccessor.h"

template <typename T>
class VyrCentralAttributeAccessorVariable : public VyrCentralAttributeAccessorTyped<T> {
 public:
  // `serialiser` may be null: the member can then be read and written but not streamed.
  VyrCentralAttributeAccessorVariable(VyrRuntimeTypeId owner, unsigned long offset, VyrSerialiser* serialiser)
      : owner_(owner), offset_(offset), serialiser_(serialiser) {}

  bool Serialise(const VyrObject* object, VyrStream* stream) override {
    const T* member = MemberOf(object);
    return member != nullptr && serialiser_ != nullptr && serialiser_->Serialise(member, stream);
  }
  bool Deserialise(VyrObject* object, VyrStream* stream) override {
    T* member = MemberOf(object);
    return member != nullptr && serialiser_ != nullptr && serialiser_->DeSerialise(stream, member);
  }
  bool Get(const VyrObject* object, T& value) const override {
    const T* member = MemberOf(object);
    if (member == nullptr) return false;
    value = *member;
    return true;
  }
  bool Set(VyrObject* object, const T& value) const override {
    T* member = MemberOf(object);
    if (member == nullptr) return false;
    *member = value;
    return true;
  }

  unsigned long GetOffset() const { return offset_; }
  VyrSerialiser* GetSerialiser() const { return serialiser_; }

 private:
  T* MemberOf(const VyrObject* object) const {
    void* owner_view = object == nullptr ? nullptr : object->RTTGetAs(owner_);
    return owner_view == nullptr ? nullptr : reinterpret_cast<T*>(static_cast<char*>(owner_view) + offset_);
  }

  VyrRuntimeTypeId owner_;
  unsigned long offset_;
  VyrSerialiser* serialiser_;
};
