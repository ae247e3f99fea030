// BlockerSyncData: the 40-byte record.
#include "game/gameplay/network/BlockerSyncData.h"

#include <bit>
#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrEndian.h"

namespace {

// Converts one blocker's state to and from a fixed byte layout: the index in bytes 0 to 3, then
// nine floats, the last at 4 + 4 * 8 = 36, which fills the 40 bytes. Writer and reader must keep
// the same float order.
constexpr std::size_t kFloatCount = 9;

}  // namespace

void BlockerSyncData::WriteRecord(uint8_t* record) const {
  const float values[kFloatCount] = {position.x, position.y,      position.z,  rotation.x, rotation.y,
                                     rotation.z, sideways_offset, pause_timer, direction};
  VyrEndian::StoreLittle32(record, static_cast<uint32_t>(object_index));
  for (std::size_t i = 0; i < kFloatCount; ++i) {
    VyrEndian::StoreLittle32(record + 4 + 4 * i, std::bit_cast<uint32_t>(values[i]));
  }
}

bool BlockerSyncData::ReadRecord(const uint8_t* record) {
  float values[kFloatCount];
  // All nine floats are checked before a member is assigned, so a refusal cannot leave a half-read
  // blocker. The index is not checked here; -1 reads back as the end mark.
  for (std::size_t i = 0; i < kFloatCount; ++i) {
    values[i] = std::bit_cast<float>(VyrEndian::LoadLittle32(record + 4 + 4 * i));
    if (!std::isfinite(values[i])) {
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "BlockerSyncData: record refused, number %zu is not finite",
                  i);
      return false;
    }
  }
  object_index = static_cast<int32_t>(VyrEndian::LoadLittle32(record));
  position = VyrVector3(values[0], values[1], values[2]);
  rotation = VyrVector3(values[3], values[4], values[5]);
  sideways_offset = values[6];
  pause_timer = values[7];
  direction = values[8];
  return true;
}
