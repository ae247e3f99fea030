// SeedPacket: the shared random seed that the host of a head-to-head match sends (type 1002, 12
// bytes): {0, 12, 1002}, then the seed (int32, 0 to 35423422 as the host draws it).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/IPhoneApp/net/NetPacketBase.h"

struct SeedPacket {
  static constexpr uint16_t kType = 1002;
  static constexpr uint16_t kSize = 12;

  int32_t seed = 0;

  // The 12 bytes as they travel.
  std::vector<uint8_t> ToWire() const;
  // The seed in a received 1002 packet; nothing for another type, and nothing with a log line for
  // another size.
  static std::optional<SeedPacket> FromPacket(const NetPacketBase* packet);
};
