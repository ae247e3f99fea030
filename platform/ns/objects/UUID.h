// ns::UUID: a random (version 4) universally unique identifier, as the platform makes them for
// nonces and request identifiers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ns {

class UUID {
 public:
  // A new identifier from the system's random source.
  UUID();

  // The 36-character text form: 32 upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12
  // joined by "-".
  std::string UUIDString() const;

 private:
  std::array<uint8_t, 16> bytes_;
};

}  // namespace ns
