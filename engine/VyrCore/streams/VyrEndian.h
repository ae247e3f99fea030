// VyrEndian: reverses the byte order of 2-, 4- and 8-byte values in place, for the data-stream
// reader and writer, and reads and writes little-endian numbers in file and packet bytes. Pointers
// need no particular alignment.
#pragma once

#include <cstdint>

class VyrEndian {
 public:
  VyrEndian() = delete;

  // The little-endian number at `bytes`, which must hold 2 or 4 readable bytes.
  static uint16_t LoadLittle16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  }
  static uint32_t LoadLittle32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  }

  // Writes `value` little-endian into `bytes`, which must hold 2 or 4 writable bytes.
  static void StoreLittle16(uint8_t* bytes, uint16_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
  }
  static void StoreLittle32(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
    bytes[2] = static_cast<uint8_t>(value >> 16);
    bytes[3] = static_cast<uint8_t>(value >> 24);
  }

  static void SwapEndian2(void* value);
  static void SwapEndian4(void* value);
  static void SwapEndian8(void* value);
};
