// ChallengeInfo: the record's bytes, written field by field and read back checked.
#include "game/gameplay/modes/ChallengeInfo.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrEndian.h"

namespace {

constexpr const char* kOwner = "ChallengeInfo";

}  // namespace

std::vector<uint8_t> ChallengeInfo::ToBytes() const {
  // The zero fill also provides the two padding bytes at the end, which nothing below writes.
  std::vector<uint8_t> bytes(kSize, 0);
  VyrEndian::StoreLittle32(bytes.data() + kLevelOffset, static_cast<uint32_t>(level));
  kick.Write(bytes.data() + kKickOffset);
  bytes[kFlagOffset] = flag;
  bytes[kSentOffset] = sent;
  return bytes;
}

std::optional<ChallengeInfo> ChallengeInfo::FromBytes(const uint8_t* bytes, std::size_t size) {
  // The exact size is settled first, so the fixed offsets below need no further bounds checks.
  if (bytes == nullptr || size != kSize) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "%s: refused, %zu bytes (a record has %zu)", kOwner, size,
                kSize);
    return std::nullopt;
  }
  ChallengeInfo info;
  info.level = static_cast<int32_t>(VyrEndian::LoadLittle32(bytes + kLevelOffset));
  // Level 0, the value of a default record, is refused too: such a record can be written by
  // ToBytes but not read back.
  if (info.level < kFirstLevel || info.level > kLastLevel) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "%s: refused, level %d (levels are %d to %d)", kOwner,
                info.level, kFirstLevel, kLastLevel);
    return std::nullopt;
  }
  if (!info.kick.Read(bytes + kKickOffset, kOwner)) return std::nullopt;
  // Both flag bytes are taken as they come; unlike the level, their values refuse nothing.
  info.flag = bytes[kFlagOffset];
  info.sent = bytes[kSentOffset];
  return info;
}
