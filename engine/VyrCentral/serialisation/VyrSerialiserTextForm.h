// VyrSerialiserTextForm<T>: the text form of one plain value type, as the text type converters
// (VyrSerialiserTextTypeConverter) write and read it. A type gets a text converter by specialising
// this template with
//   static void Write(const T& value, VyrString& out);   // replaces `out` with the value's text
//   static bool Read(const VyrString& text, T& value);   // parses the text into `value`
//
// Forms: bool "1"/"0" (read: true, yes, on, 1 in any case, always succeeds); int "%d"; unsigned int
// "%u"; char its code "%d" (read: a number is a code, anything else gives its first character);
// float "%f"; VyrString the characters as they are; VyrVector2 "%f,%f"; VyrVector3 "%f,%f,%f";
// VyrVector4 and VyrQuaternion "%f,%f,%f,%f" (x, y, z, w); VyrColour "%d,%d,%d" of r, g, b times
// 255 (read: three or four integers, alpha 1 unless a fourth is given); VyrVariant its text form
// (read: the text becomes a text value).
//
// Numeric reads first set the value to 0 and succeed only when every field parsed; fields that did
// not parse stay 0. String, variant and bool reads always succeed; colour reads succeed when three
// or four integers were read.
//
// Threads: none of these keeps state.
#pragma once

#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector2.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/math/VyrVector4.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/values/VyrVariant.h"

template <typename T>
struct VyrSerialiserTextForm;

#define VYR_DECLARE_TEXT_FORM(Type)                       \
  template <>                                             \
  struct VyrSerialiserTextForm<Type> {                    \
    static void Write(const Type& value, VyrString& out); \
    static bool Read(const VyrString& text, Type& value); \
  }

VYR_DECLARE_TEXT_FORM(bool);
VYR_DECLARE_TEXT_FORM(int);
VYR_DECLARE_TEXT_FORM(unsigned int);
VYR_DECLARE_TEXT_FORM(char);
VYR_DECLARE_TEXT_FORM(float);
VYR_DECLARE_TEXT_FORM(VyrString);
VYR_DECLARE_TEXT_FORM(VyrVector2);
VYR_DECLARE_TEXT_FORM(VyrVector3);
VYR_DECLARE_TEXT_FORM(VyrVector4);
VYR_DECLARE_TEXT_FORM(VyrQuaternion);
VYR_DECLARE_TEXT_FORM(VyrColour);
VYR_DECLARE_TEXT_FORM(VyrVariant);

#undef VYR_DECLARE_TEXT_FORM
