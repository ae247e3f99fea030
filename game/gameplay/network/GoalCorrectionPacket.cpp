// GoalCorrectionPacket: writing and the checked reading of the verdict.
#include "game/gameplay/network/GoalCorrectionPacket.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrEndian.h"
#include "game/gameplay/network/GamePacketWire.h"

namespace {

// Places two flag bytes and a round number behind the shared header, and reads them back only
// after the type and size checks. Bytes 10 and 11 are never written here and keep the zeros of
// StartWire, which puts the round on a four-byte boundary.
constexpr std::size_t kGoalOffset = 8;
constexpr std::size_t kFlamesOffset = 9;
constexpr std::size_t kRoundOffset = 12;

}  // namespace

std::vector<uint8_t> GoalCorrectionPacket::ToWire() const {
  std::vector<uint8_t> wire = GamePacketWire::StartWire(kType, kSize);
  wire[kGoalOffset] = goal ? 1 : 0;
  wire[kFlamesOffset] = flames ? 1 : 0;
  VyrEndian::StoreLittle32(wire.data() + kRoundOffset, static_cast<uint32_t>(round));
  return wire;
}

std::optional<GoalCorrectionPacket> GoalCorrectionPacket::FromPacket(const NetPacketBase* packet) {
  if (!GamePacketWire::IsWellFormed(packet, kType, kSize, "GoalCorrectionPacket")) return std::nullopt;
  const uint8_t* bytes = GamePacketWire::Bytes(packet);
  // Tested before the conversion below, where a flag of 2 would otherwise pass as false. The round
  // is taken as it comes, so its range is left to the receiver.
  if (bytes[kGoalOffset] > 1 || bytes[kFlamesOffset] > 1) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "GoalCorrectionPacket: dropped, flag bytes %u and %u",
                bytes[kGoalOffset], bytes[kFlamesOffset]);
    return std::nullopt;
  }
  GoalCorrectionPacket correction;
  correction.goal = bytes[kGoalOffset] == 1;
  correction.flames = bytes[kFlamesOffset] == 1;
  correction.round = static_cast<int32_t>(VyrEndian::LoadLittle32(bytes + kRoundOffset));
  return correction;
}
