// VyrSerialiserTextTypeConverter<T>: the text serialiser of a plain value type T, in the form that
// VyrSerialiserTextForm<T> gives (see there for every form). Serialise writes the value's text
// without a terminator; DeSerialise parses everything from the stream's cursor to its end.
//
// char* is a character buffer of kBufferSize bytes, handled as VyrSerialiserTextCString.
//
// Threads: no state.
#pragma once

#include "engine/VyrCentral/serialisation/VyrSerialiser.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextCString.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextForm.h"
#include "engine/VyrCentral/serialisation/VyrStreamText.h"
#include "engine/VyrCore/strings/VyrString.h"

template <typename T>
class VyrSerialiserTextTypeConverter : public VyrSerialiser {
 public:
  // `value` points at a T. False when the text does not parse (see VyrSerialiserTextForm).
  bool DeSerialise(VyrStream* stream, void* value) override {
    VyrString text;
    VyrStreamText::ReadRest(stream, text);
    return VyrSerialiserTextForm<T>::Read(text, *static_cast<T*>(value));
  }
  // `value` points at a T. False when the stream did not take the whole text.
  bool Serialise(const void* value, VyrStream* stream) override {
    VyrString text;
    VyrSerialiserTextForm<T>::Write(*static_cast<const T*>(value), text);
    return VyrStreamText::Write(stream, text);
  }
  unsigned long GetResidentSize() override { return sizeof(T); }
};

template <>
class VyrSerialiserTextTypeConverter<char*> : public VyrSerialiserTextCString {
 public:
  static constexpr unsigned long kBufferSize = 256;
  VyrSerialiserTextTypeConverter() : VyrSerialiserTextCString(kBufferSize) {}
};
