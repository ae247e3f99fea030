// Floats and vectors in the game's records and packets: each float as its IEEE bits, little-endian,
// whatever the machine's byte order.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/streams/VyrEndian.h"

inline void StoreLittleFloat(uint8_t* bytes, float value) {
  VyrEndian::StoreLittle32(bytes, std::bit_cast<uint32_t>(value));
}

inline float LoadLittleFloat(const uint8_t* bytes) {
  return std::bit_cast<float>(VyrEndian::LoadLittle32(bytes));
}

inline void StoreLittleVector(uint8_t* bytes, const VyrVector3& v) {
  StoreLittleFloat(bytes, v.x);
  StoreLittleFloat(bytes + 4, v.y);
  StoreLittleFloat(bytes + 8, v.z);
}

inline VyrVector3 LoadLittleVector(const uint8_t* bytes) {
  return {LoadLittleFloat(bytes), LoadLittleFloat(bytes + 4), LoadLittleFloat(bytes + 8)};
}
