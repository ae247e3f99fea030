// ChallengeInfo: the recorded kick a shot challenge carries (10,672 bytes, little-endian), sent as
// the challenge's data and replayed by the friend who answers it:
//
//   offset 0      level (int32, 1-based in the "timeattack" set: kFirstLevel to kLastLevel)
//          4      the recorded kick (RecordedKick: wind, force, 145 nodes, 5 blockers)
//          10668  flag (byte, 0 in every record the game makes)
//          10669  sent flag (byte, 1 in a record the game makes)
//          10670  two zero bytes
//
// Received bytes fill a record only at exactly kSize bytes, with a level in range and the recorded
// kick's checks passed; anything else is refused with a log line.
//
// Value type; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/gameplay/network/RecordedKick.h"

struct ChallengeInfo {
  static constexpr std::size_t kLevelOffset = 0;
  static constexpr std::size_t kKickOffset = 4;
  static constexpr std::size_t kFlagOffset = kKickOffset + RecordedKick::kSize;
  static constexpr std::size_t kSentOffset = kFlagOffset + 1;
  static constexpr std::size_t kSize = kSentOffset + 3;
  static constexpr int kFirstLevel = 1;
  static constexpr int kLastLevel = 75;

  // The kSize bytes of the record.
  std::vector<uint8_t> ToBytes() const;
  // The record in `size` bytes at `bytes`; nothing (logged) when they do not hold a sound one.
  static std::optional<ChallengeInfo> FromBytes(const uint8_t* bytes, std::size_t size);

  // Level 0, zero wind and force, 145 empty nodes, no blockers, both flags 0.
  int32_t level = 0;
  RecordedKick kick;
  uint8_t flag = 0;
  uint8_t sent = 0;
};
