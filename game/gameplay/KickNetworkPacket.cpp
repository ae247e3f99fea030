// KickNetworkPacket: field-by-field writing and the checked reading of a kick.
#include "gameplay/KickNetworkPacket.h"

#include <bit>
#include <cmath>

#include "VyrCore/VyrEndian.h"
#include "VyrCore/VyrLog.h"
#include "gameplay/GamePacketWire.h"

namespace {

// Converts a kick to and from a fixed-size byte record holding wind, aftertouch force, ball nodes
// and blockers. ToWire and ReadFields share the same offsets, so a layout change must be made in
// both. FromPacket checks the packet's form before its contents are read, and a single bad field
// rejects the whole kick. A vector takes 12 bytes, so the wind at 8 ends where the force starts at
// 20.
constexpr std::size_t kWindOffset = 8;
constexpr std::size_t kForceOffset = 20;

// The float's bits are stored unchanged in little-endian order, so the value survives exactly
// whatever the host's byte order.
void StoreVector(uint8_t* bytes, const VyrVector3& v) {
  VyrEndian::StoreLittle32(bytes, std::bit_cast<uint32_t>(v.x));
  VyrEndian::StoreLittle32(bytes + 4, std::bit_cast<uint32_t>(v.y));
  VyrEndian::StoreLittle32(bytes + 8, std::bit_cast<uint32_t>(v.z));
}

VyrVector3 LoadVector(const uint8_t* bytes) {
  return {std::bit_cast<float>(VyrEndian::LoadLittle32(bytes)),
          std::bit_cast<float>(VyrEndian::LoadLittle32(bytes + 4)),
          std::bit_cast<float>(VyrEndian::LoadLittle32(bytes + 8))};
}

// Finite and within the bound on every axis (a NaN fails the comparisons).
bool IsInBounds(const VyrVector3& v) {
  const float limit = KickNetworkPacket::kLargestMagnitude;
  return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

// Returns false so that a failed check can log and leave in one statement; `which` is the array
// index, or 0 for a single field.
bool Refuse(const char* why, std::size_t which) {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "KickNetworkPacket: dropped, %s %zu", why, which);
  return false;
}

}  // namespace

// The buffer must hold at least kNodeCount nodes, as the pointer carries no length to check.
void KickNetworkPacket::SetLocalExtrapolationBuffer(const Kx8BallExtrapolationNode* buffer) {
  for (std::size_t i = 0; i < kNodeCount; ++i) buffer[i].CopyTo(nodes[i]);
}

std::vector<uint8_t> KickNetworkPacket::ToWire() const {
  std::vector<uint8_t> wire = GamePacketWire::StartWire(kType, kSize);
  StoreVector(wire.data() + kWindOffset, wind);
  StoreVector(wire.data() + kForceOffset, aftertouch_force);
  for (std::size_t i = 0; i < kNodeCount; ++i) {
    nodes[i].WriteRecord(wire.data() + kNodesOffset + i * Kx8BallExtrapolationNode::kRecordSize);
  }
  for (std::size_t i = 0; i < kBlockerCount; ++i) {
    blockers[i].WriteRecord(wire.data() + kBlockersOffset + i * BlockerSyncData::kRecordSize);
  }
  return wire;
}

// The fields are read into a local kick, so one that fails halfway is discarded and the caller
// gets nullopt, not a partly filled packet.
std::optional<KickNetworkPacket> KickNetworkPacket::FromPacket(const NetPacketBase* packet) {
  if (!GamePacketWire::IsWellFormed(packet, kType, kSize, "KickNetworkPacket")) return std::nullopt;
  KickNetworkPacket kick;
  if (!kick.ReadFields(GamePacketWire::Bytes(packet))) return std::nullopt;
  return kick;
}

// Does no length checks of its own and relies on the caller having verified kSize bytes. On
// failure the fields read so far stay changed.
bool KickNetworkPacket::ReadFields(const uint8_t* bytes) {
  wind = LoadVector(bytes + kWindOffset);
  aftertouch_force = LoadVector(bytes + kForceOffset);
  if (!IsInBounds(wind)) return Refuse("wind out of bounds", 0);
  if (!IsInBounds(aftertouch_force)) return Refuse("aftertouch force out of bounds", 0);
  for (std::size_t i = 0; i < kNodeCount; ++i) {
    Kx8BallExtrapolationNode& node = nodes[i];
    if (!node.ReadRecord(bytes + kNodesOffset + i * Kx8BallExtrapolationNode::kRecordSize)) {
      return Refuse("unreadable node", i);
    }
    if (!IsInBounds(node.position) || !IsInBounds(node.velocity)) return Refuse("node out of bounds", i);
  }
  for (std::size_t i = 0; i < kBlockerCount; ++i) {
    BlockerSyncData& blocker = blockers[i];
    if (!blocker.ReadRecord(bytes + kBlockersOffset + i * BlockerSyncData::kRecordSize)) {
      return Refuse("unreadable blocker record", i);
    }
    // The end marker must be tested before the range. With indexes 4, 7, -1 the loop stops at the
    // third record and leaves the later ones unread; a full array needs no marker.
    if (blocker.object_index == BlockerSyncData::kEndOfArray) break;
    if (blocker.object_index < BlockerSyncData::kEndOfArray)
      return Refuse("blocker index below -1 in record", i);
  }
  return true;
}
