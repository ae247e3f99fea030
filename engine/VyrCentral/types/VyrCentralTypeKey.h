// VyrCentralTypeKey<T>: the key by which the key-based type database (VyrCentralTypeDatabase2)
// knows a type: a small fixed number for a built-in value type (the same numbers that identify held
// values in property bags), the address of class_RTTID for a runtime-typed class. Keys are
// pointer-sized so that they hold an address. kName is the type name the database's binder writes
// for the type, null where it writes none.
//
// A type without a specialisation has no key (VyrHasCentralTypeKey is false).
#pragma once

#include <cstdint>

#include "engine/VyrCentral/objects/VyrPropertyValueType.h"
#include "engine/VyrCentral/objects/VyrRuntimeType.h"
#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrVector2.h"
#include "engine/VyrCore/values/VyrVariant.h"

template <typename T>
struct VyrCentralTypeKey;

template <uintptr_t KeyValue>
struct VyrCentralBuiltInTypeKey {
  static constexpr uintptr_t Key() { return KeyValue; }
  static constexpr const char* kName = nullptr;
};

// The built-in types the binder declares members of, with their property-value keys and names.
template <typename T>
struct VyrCentralNamedBuiltInTypeKey {
  static constexpr uintptr_t Key() { return VyrPropertyValueType<T>::kKey; }
  static constexpr const char* kName = VyrPropertyValueType<T>::kName;
};

template <>
struct VyrCentralTypeKey<bool> : VyrCentralBuiltInTypeKey<VyrPropertyValueType<bool>::kKey> {};
template <>
struct VyrCentralTypeKey<char> : VyrCentralBuiltInTypeKey<VyrPropertyValueType<char>::kKey> {};
template <>
struct VyrCentralTypeKey<int> : VyrCentralNamedBuiltInTypeKey<int> {};
template <>
struct VyrCentralTypeKey<unsigned int> : VyrCentralNamedBuiltInTypeKey<unsigned int> {};
template <>
struct VyrCentralTypeKey<float> : VyrCentralNamedBuiltInTypeKey<float> {};
template <>
struct VyrCentralTypeKey<VyrString> : VyrCentralNamedBuiltInTypeKey<VyrString> {};
template <>
struct VyrCentralTypeKey<VyrVector2> : VyrCentralBuiltInTypeKey<16> {};
template <>
struct VyrCentralTypeKey<VyrVector3> : VyrCentralNamedBuiltInTypeKey<VyrVector3> {};
template <>
struct VyrCentralTypeKey<VyrQuaternion>
    : VyrCentralBuiltInTypeKey<VyrPropertyValueType<VyrQuaternion>::kKey> {};
template <>
struct VyrCentralTypeKey<VyrColour> : VyrCentralBuiltInTypeKey<20> {};
template <>
struct VyrCentralTypeKey<VyrVariant> : VyrCentralBuiltInTypeKey<21> {};
template <>
struct VyrCentralTypeKey<char*> : VyrCentralBuiltInTypeKey<23> {};

// A runtime-typed class: its class_RTTID and class name.
template <typename T>
requires requires {
  T::class_RTTID;
  T::class_RTTName;
}
struct VyrCentralTypeKey<T> {
  static uintptr_t Key() { return reinterpret_cast<uintptr_t>(T::class_RTTID); }
  static constexpr const char* kName = T::class_RTTName;
};

template <typename T>
concept VyrHasCentralTypeKey = requires {
  VyrCentralTypeKey<T>::Key();
};
