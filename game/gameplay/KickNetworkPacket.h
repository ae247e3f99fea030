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
// exactly 10,672 bytes, with every number finite and every position, velocity, wind and force
// component within kLargestMagnitude (a flight further out than that would keep the goal net's
// segment halving busy for ever); a blocker index below -1 is refused.
//
// Value type; main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "IPhoneApp/NetPacketBase.h"
#include "VyrCore/VyrVector3.h"
#include "gameplay/BlockerSyncData.h"
#include "gameplay/Kx8BallExtrapolationNode.h"

class KickNetworkPacket {
 public:
  static constexpr uint16_t kType = 1001;
  static constexpr std::size_t kNodeCount = 145;
  static constexpr std::size_t kBlockerCount = 5;
  static constexpr std::size_t kNodesOffset = 32;
  static constexpr std::size_t kBlockersOffset =
      kNodesOffset + kNodeCount * Kx8BallExtrapolationNode::kRecordSize;
  static constexpr uint16_t kSize =
      static_cast<uint16_t>(kBlockersOffset + kBlockerCount * BlockerSyncData::kRecordSize);
  // Metres, or metres per second: the largest component a received flight, wind or force may have.
  static constexpr float kLargestMagnitude = 1000.0f;

  // Wind and force zero, 145 empty nodes, five blocker records of index -1.
  KickNetworkPacket() = default;

  // Copies the data of the first 145 nodes of `buffer` (which must hold that many) into the packet.
  void SetLocalExtrapolationBuffer(const Kx8BallExtrapolationNode* buffer);

  // The 10,672 bytes as they travel.
  std::vector<uint8_t> ToWire() const;
  // The packet in a received 1001 packet; nothing for another type, and nothing with a log line
  // when the size is not 10,672 or a field is out of bounds (see above).
  static std::optional<KickNetworkPacket> FromPacket(const NetPacketBase* packet);

  VyrVector3 wind;
  VyrVector3 aftertouch_force;
  std::array<Kx8BallExtrapolationNode, kNodeCount> nodes;
  std::array<BlockerSyncData, kBlockerCount> blockers;

 private:
  // Reads the fields of a 10,672-byte packet; false (logged) when one is out of bounds.
  bool ReadFields(const uint8_t* bytes);
};
