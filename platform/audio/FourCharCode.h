// plat::FourCharCode: the platform's 32-bit codes written as four characters ('solo', '!ini'), used
// for audio-session categories, properties and status values. The first character is the high byte.
#pragma once

#include <cstdint>

namespace plat {

constexpr int32_t FourCharCode(const char (&text)[5]) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(text[3])));
}

}  // namespace plat
