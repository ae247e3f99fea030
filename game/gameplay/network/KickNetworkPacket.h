// KickNetworkPacket: one kick as it travels to the other players of a head-to-head match (type
// 1001, 10,672 bytes): the wind it was launched with, the kicker's last aftertouch force (zero
// without aftertouch), the first 145 nodes of the ball's flight and up to five moving blockers.
//
//   offset 0      header {0, 10672, 1001}
//          8      wind (three floats)
//          20     aftertouch force (three floats)
//          32     145 node records of 72 bytes (Kx8BallExtrapolationNode), pointer words zero
//          10472  5 blocker records of 40 bytes (BlockerSyncData); after the last one, index -1
//
// The packet is a native object: its nodes are unlinked copies of the flight's data, and the
// receiver copies them into its own buffer, keeping its links. Received bytes are accepted only at
// exactly 10,672 bytes and with the recorded kick's checks passed.
//
// Value type; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/IPhoneApp/net/NetPacketBase.h"
#include "game/gameplay/network/RecordedKick.h"

class KickNetworkPacket : public RecordedKick {
 public:
  static constexpr uint16_t kType = 1001;
  static constexpr std::size_t kNodesOffset = NetPacketBase::kHeaderSize + RecordedKick::kNodesOffset;
  static constexpr std::size_t kBlockersOffset = NetPacketBase::kHeaderSize + RecordedKick::kBlockersOffset;
  static constexpr uint16_t kSize = static_cast<uint16_t>(NetPacketBase::kHeaderSize + RecordedKick::kSize);

  // Wind and force zero, 145 empty nodes, five blocker records of index -1.
  KickNetworkPacket() = default;

  // The 10,672 bytes as they travel.
  std::vector<uint8_t> ToWire() const;
  // The packet in a received 1001 packet; nothing for another type, and nothing with a log line
  // when the size is not 10,672 or a field is out of bounds (see RecordedKick).
  static std::optional<KickNetworkPacket> FromPacket(const NetPacketBase* packet);
};
