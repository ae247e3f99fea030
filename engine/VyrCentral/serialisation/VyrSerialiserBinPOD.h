// VyrSerialiserBinPOD<T>: the binary serialiser of a plain value type T: the value's bytes as they
// lie in memory, little-endian (bool 1, char 1, int 4, float 4, VyrVector2 8, VyrVector3 12,
// VyrVector4 16 with w, VyrQuaternion 16, VyrColour 16 bytes). A bool reads any non-zero byte as
// true.
//
// Threads: no state.
#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/VyrCentral/serialisation/VyrSerialiser.h"
#include "engine/VyrCore/streams/VyrStream.h"

template <typename T>
class VyrSerialiserBinPOD : public VyrSerialiser {
  static_assert(std::endian::native == std::endian::little,
                "the binary form is the little-endian memory image");

 public:
  // Reads exactly sizeof(T) bytes; on a short read the value is left unchanged and false returned.
  bool DeSerialise(VyrStream* stream, void* value) override {
    unsigned char bytes[sizeof(T)];
    if (stream == nullptr || stream->Read(reinterpret_cast<char*>(bytes), sizeof(T)) != sizeof(T))
      return false;
    if constexpr (std::is_same_v<T, bool>) {
      *static_cast<bool*>(value) = bytes[0] != 0;
    } else {
      std::memcpy(value, bytes, sizeof(T));
    }
    return true;
  }
  // True when the stream took all sizeof(T) bytes.
  bool Serialise(const void* value, VyrStream* stream) override {
    return stream != nullptr && stream->Write(static_cast<const char*>(value), sizeof(T)) == sizeof(T);
  }
  unsigned long GetResidentSize() override { return sizeof(T); }
};
