// BlockerSyncData: the state of one moving blocker as it travels with a kick (kick packets and
// challenge records place an array of them; index -1 ends the array). On the wire a record is 40
// bytes, little-endian: index (int32), position, rotation angles (three floats each), sideways
// offset, pause timer and direction (floats), read and written field by field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/VyrCore/math/VyrVector3.h"

struct BlockerSyncData {
  static constexpr std::size_t kRecordSize = 40;
  static constexpr int32_t kEndOfArray = -1;

  int32_t object_index = kEndOfArray;
  VyrVector3 position;
  VyrVector3 rotation;
  float sideways_offset = 0.0f;
  float pause_timer = 0.0f;
  float direction = 1.0f;

  void WriteRecord(uint8_t* record) const;
  // False, with a log line and the record unchanged, when a number is not finite.
  bool ReadRecord(const uint8_t* record);
};
