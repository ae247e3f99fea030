// VyrPropertyValueType: the engine type key and type name of every type a property value
// (boost::any) may hold. Built-in types have small fixed keys (the same numbers the key-based type
// database uses); an object pointer's key is VyrObject's class_RTTID with the top bit set, so keys
// are pointer-sized. A type without a specialisation cannot be held.
#pragma once

#include <cstdint>

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/math/VyrVector4.h"
#include "engine/VyrCore/strings/VyrString.h"

// Maps a C++ type to the key and name that identify it in a property value. The primary template
// is declared but not defined, so using an unlisted type stops at compile time. Built-in types
// inherit a constant key and add only their name, while the object pointer works out its key at
// run time. Key() is the one form that every specialisation offers, so generic code should call
// that.
template <typename T>
struct VyrPropertyValueType;

// kKey can serve as a case label, as the conversion switches need; Key() returns the same number.
template <uintptr_t KeyValue>
struct VyrBuiltInPropertyType {
  static constexpr uintptr_t kKey = KeyValue;
  static uintptr_t Key() { return KeyValue; }
};

template <>
struct VyrPropertyValueType<bool> : VyrBuiltInPropertyType<2> {
  static constexpr const char* kName = "bool";
};
template <>
struct VyrPropertyValueType<char> : VyrBuiltInPropertyType<3> {
  static constexpr const char* kName = "char";
};
template <>
struct VyrPropertyValueType<short> : VyrBuiltInPropertyType<4> {
  static constexpr const char* kName = "short";
};
template <>
struct VyrPropertyValueType<int> : VyrBuiltInPropertyType<5> {
  static constexpr const char* kName = "int";
};
// The short name is the one text must use: ConvertStringToAny finds a reader for "uchar" but none
// for "unsigned char".
template <>
struct VyrPropertyValueType<unsigned char> : VyrBuiltInPropertyType<8> {
  static constexpr const char* kName = "uchar";
};
template <>
struct VyrPropertyValueType<unsigned short> : VyrBuiltInPropertyType<9> {
  static constexpr const char* kName = "ushort";
};
template <>
struct VyrPropertyValueType<unsigned int> : VyrBuiltInPropertyType<10> {
  static constexpr const char* kName = "uint";
};
template <>
struct VyrPropertyValueType<float> : VyrBuiltInPropertyType<13> {
  static constexpr const char* kName = "float";
};
template <>
struct VyrPropertyValueType<double> : VyrBuiltInPropertyType<14> {
  static constexpr const char* kName = "double";
};
template <>
struct VyrPropertyValueType<VyrString> : VyrBuiltInPropertyType<15> {
  static constexpr const char* kName = "string";
};
template <>
struct VyrPropertyValueType<VyrVector3> : VyrBuiltInPropertyType<17> {
  static constexpr const char* kName = "vector3";
};
template <>
struct VyrPropertyValueType<VyrVector4> : VyrBuiltInPropertyType<18> {
  static constexpr const char* kName = "vector4";
};
template <>
struct VyrPropertyValueType<VyrQuaternion> : VyrBuiltInPropertyType<19> {
  static constexpr const char* kName = "quaternion";
};
// ConvertStringToAnyVector compares the kName of the vector types exactly, so changing one changes
// which text is accepted.
template <>
struct VyrPropertyValueType<VyrVector<int>> : VyrBuiltInPropertyType<101> {
  static constexpr const char* kName = "intvector";
};
template <>
struct VyrPropertyValueType<VyrVector<float>> : VyrBuiltInPropertyType<102> {
  static constexpr const char* kName = "floatvector";
};
template <>
struct VyrPropertyValueType<VyrVector<VyrString>> : VyrBuiltInPropertyType<103> {
  static constexpr const char* kName = "stringvector";
};

template <>
struct VyrPropertyValueType<VyrObject*> {
  // Built-in keys stop at 103, so a key with this bit set cannot equal one of them. The shift
  // starts from a uintptr_t because a plain int is too narrow for a shift of 63 on 64-bit targets.
  static constexpr uintptr_t kTopBit = uintptr_t{1} << (sizeof(uintptr_t) * 8 - 1);
  static constexpr const char* kName = "VyrObject";
  // A function with no kKey beside it, since a reinterpret_cast is not allowed in a constant
  // expression; this key therefore cannot be a case label. It comes from VyrObject's own id, so
  // pointers to objects of any derived class share it once held as VyrObject*. With 64-bit
  // pointers, an id at address 0x1000 would give 0x8000000000001000.
  static uintptr_t Key() { return reinterpret_cast<uintptr_t>(VyrObject::class_RTTID) | kTopBit; }
};
