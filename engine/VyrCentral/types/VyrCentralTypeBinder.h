// VyrCentralTypeBinder<T>: declares the variables of the runtime-typed class T in the key-based type
// database; VyrCentralTypeDatabase2::DefineType<T, B>() returns one. Members are given with
// VYR_MEMBER(T, member) from inside T (VyrMemberOffset.h), so the member's type picks the overload:
//
//   built-in value (unsigned int, int, float, VyrString, VyrVector3): its key and type name, and an
//     accessor over the text serialiser of its key (unless a definition is registered under that
//     key, which becomes the nested definition instead);
//   VyrVector<E> of runtime-typed objects: E's key and class name, a standard-vector serialiser;
//   VyrVector<E> of plain values: E's key and name where E has one, a simple-vector serialiser
//     (text converter of E);
//   pointer to a runtime-typed class C, with an owned flag: C's key and class name, pointer flag,
//     nested definition = C's definition (when C is defined already);
//   VyrObjectProperties*, with an owned flag: a property-bag sub-object serialiser;
//   a container served on the object itself (offset 0) by a given sub-object serialiser.
//
// Threads: main thread only, during start-up.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserProperties.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserSimpleVector.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserStdVector.h"
#include "engine/VyrCentral/types/VyrCentralAttributeAccessorVariable.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase2.h"
#include "engine/VyrCentral/types/VyrCentralTypeKey.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"
#include "engine/VyrCore/containers/VyrContainers.h"

// The built-in member types the binder declares with an accessor.
template <typename M>
concept VyrCentralBuiltInMember = std::is_same_v<M, unsigned int> || std::is_same_v<M, int> ||
    std::is_same_v<M, float> || std::is_same_v<M, VyrString> || std::is_same_v<M, VyrVector3>;

template <typename T>
concept VyrCentralRuntimeTyped = std::is_base_of_v<VyrObject, T> && VyrHasCentralTypeKey<T>;

template <typename T>
class VyrCentralTypeBinder {
 public:
  using Variable = VyrTypeDefinition2::Variable;

  VyrCentralTypeBinder(VyrCentralTypeDatabase2* database, VyrTypeDefinition2* definition)
      : database_(database), definition_(definition) {}

  VyrTypeDefinition2* GetDefinition() const { return definition_; }

  // Appends a variable with that name and type name and returns it (valid until the next one).
  Variable& AddVariable(const char* name, const char* type_name) {
    return definition_->AddVariable(name, type_name);
  }

  template <VyrCentralBuiltInMember M>
  Variable& DefineAttribute(const char* name, VyrMemberOf<T, M> member) {
    Variable& variable =
        AddMember(name, VyrCentralTypeKey<M>::kName, VyrCentralTypeKey<M>::Key(), member.offset);
    variable.nested_definition = database_->GetTypeDefinitionByKey(variable.type_key);
    if (variable.nested_definition == nullptr) {
      variable.accessor = std::make_unique<VyrCentralAttributeAccessorVariable<M>>(
          T::class_RTTID, member.offset, database_->GetSerialiser(VYR_SERIALISATION_TEXT, variable.type_key));
    }
    return variable;
  }

  template <typename E>
  Variable& DefineAttribute(const char* name, VyrMemberOf<T, VyrVector<E>> member) {
    const char* type_name = nullptr;
    uintptr_t type_key = 0;
    if constexpr (VyrHasCentralTypeKey<E>) {
      type_name = VyrCentralTypeKey<E>::kName;
      type_key = VyrCentralTypeKey<E>::Key();
    }
    Variable& variable = AddMember(name, type_name, type_key, member.offset);
    variable.sub_object_serialiser = GetVectorSubObjectSerialiser<E>();
    return variable;
  }

  template <VyrCentralRuntimeTyped C>
  Variable& DefineAttribute(const char* name, VyrMemberOf<T, C*> member, bool owned) {
    Variable& variable =
        AddMember(name, VyrCentralTypeKey<C>::kName, VyrCentralTypeKey<C>::Key(), member.offset);
    variable.is_pointer = true;
    variable.is_owned = owned;
    variable.nested_definition = database_->GetTypeDefinitionByKey(variable.type_key);
    return variable;
  }

  Variable& DefineAttribute(const char* name, VyrMemberOf<T, VyrObjectProperties*> member, bool owned) {
    Variable& variable = AddMember(name, VyrObjectProperties::class_RTTName,
                                   VyrCentralTypeKey<VyrObjectProperties>::Key(), member.offset);
    variable.is_pointer = true;
    variable.is_owned = owned;
    variable.sub_object_serialiser = std::make_unique<VyrSubObjectSerialiserProperties>();
    return variable;
  }

  // A container that `serialiser` serves on the object itself (offset 0), such as a resource set's
  // members; no type key.
  Variable& DefineAttribute(const char* name, const char* type_name,
                            std::unique_ptr<VyrSubObjectSerialiser> serialiser) {
    Variable& variable = AddMember(name, type_name, 0, 0);
    variable.sub_object_serialiser = std::move(serialiser);
    return variable;
  }

  // A new serialiser for a VyrVector<E>: standard-vector for runtime-typed objects, simple-vector
  // (with a new text converter of E) for plain values.
  template <typename E>
  static std::unique_ptr<VyrSubObjectSerialiser> GetVectorSubObjectSerialiser() {
    if constexpr (std::is_base_of_v<VyrObject, E>) {
      return std::make_unique<VyrSubObjectSerialiserStdVector<E>>();
    } else {
      return std::make_unique<VyrSubObjectSerialiserSimpleVector<E>>();
    }
  }

 private:
  Variable& AddMember(const char* name, const char* type_name, uintptr_t type_key, unsigned long offset) {
    Variable& variable = AddVariable(name, type_name);
    variable.type_key = type_key;
    variable.offset = offset;
    return variable;
  }

  VyrCentralTypeDatabase2* database_;
  VyrTypeDefinition2* definition_;
};

template <typename T, typename B>
VyrCentralTypeBinder<T> VyrCentralTypeDatabase2::DefineType() {
  VyrTypeDefinition2* base = GetTypeDefinition(B::class_RTTName);
  return VyrCentralTypeBinder<T>(this, AddDefinition(T::class_RTTName, VyrCentralTypeKey<T>::Key(), base));
}
