// GoalCorrectionPacket: the sender's verdict on its last kick (type 10001, 16 bytes), so that both
// devices agree on goals: {0, 16, 10001}, goal (byte, 1 for a goal), flames (byte, 1 while the
// sender's ball burned), two zero bytes, the round of the kick (int32).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/IPhoneApp/net/NetPacketBase.h"

struct GoalCorrectionPacket {
  static constexpr uint16_t kType = 10001;
  static constexpr uint16_t kSize = 16;

  bool goal = false;
  bool flames = false;
  int32_t round = 0;

  // The 16 bytes as they travel.
  std::vector<uint8_t> ToWire() const;
  // The packet in a received 10001 packet; nothing for another type, and nothing with a log line
  // for another size or a flag byte other than 0 or 1.
  static std::optional<GoalCorrectionPacket> FromPacket(const NetPacketBase* packet);
};
