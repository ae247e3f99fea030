// Kx8BallExtrapolationNode: resetting, copying and the 72-byte record.
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"

#include <bit>
#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrEndian.h"
#include "game/gameplay/flight/LittleEndianFloats.h"

namespace {

// Resets and copies flight samples and converts them to and from a fixed byte layout. The writer
// and the reader share these offsets, so a change of layout must suit both. The reader checks the
// valid byte and all the numbers before it assigns a field, which is why a refused record leaves
// the node untouched.
constexpr std::size_t kValidOffset = 4;
constexpr std::size_t kBouncesOffset = 6;
constexpr std::size_t kTimeOffset = 8;
constexpr std::size_t kPositionOffset = 12;
constexpr std::size_t kVelocityOffset = 24;
constexpr std::size_t kAngularVelocityOffset = 36;
constexpr std::size_t kOrientationOffset = 48;
// 1 + 3 + 3 + 3 + 4 floats take 56 bytes from offset 8, ending at 64, where the two link words
// begin.
constexpr std::size_t kRecordFloatCount = 14;  // time and the four vectors, from kTimeOffset on

}  // namespace

// The position, velocities, orientation and bounce count keep their old values, so check `valid`
// before using them.
void Kx8BallExtrapolationNode::ResetData() {
  valid = false;
  time = -1.0f;
}

// Reaches one node ahead; those after it keep their data.
void Kx8BallExtrapolationNode::ClearChildren() {
  if (next != nullptr) next->ResetData();
}

void Kx8BallExtrapolationNode::CopyTo(Kx8BallExtrapolationNode& node) const {
  // Copied field by field because plain assignment would also copy the links and join the target
  // to this node's neighbours.
  node.valid = valid;
  node.bounces = bounces;
  node.time = time;
  node.position = position;
  node.velocity = velocity;
  node.angular_velocity = angular_velocity;
  node.orientation = orientation;
}

void Kx8BallExtrapolationNode::WriteRecord(uint8_t* record) const {
  // Together the stores fill all 72 bytes, so nothing left in the caller's buffer gets into the
  // record.
  VyrEndian::StoreLittle32(record, 0);
  record[kValidOffset] = valid ? 1 : 0;
  record[kValidOffset + 1] = 0;
  VyrEndian::StoreLittle16(record + kBouncesOffset, static_cast<uint16_t>(bounces));
  StoreLittleFloat(record + kTimeOffset, time);
  StoreLittleVector(record + kPositionOffset, position);
  StoreLittleVector(record + kVelocityOffset, velocity);
  StoreLittleVector(record + kAngularVelocityOffset, angular_velocity);
  StoreLittleVector(record + kOrientationOffset, VyrVector3(orientation.x, orientation.y, orientation.z));
  StoreLittleFloat(record + kOrientationOffset + 12, orientation.w);
  VyrEndian::StoreLittle32(record + 64, 0);
  VyrEndian::StoreLittle32(record + 68, 0);
}

bool Kx8BallExtrapolationNode::ReadRecord(const uint8_t* record) {
  if (record[kValidOffset] > 1) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "Kx8BallExtrapolationNode: record refused, valid byte %d",
                record[kValidOffset]);
    return false;
  }
  // The last index, 13, reads offset 60, the orientation's w.
  for (std::size_t i = 0; i < kRecordFloatCount; ++i) {
    if (!std::isfinite(LoadLittleFloat(record + kTimeOffset + 4 * i))) {
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN,
                  "Kx8BallExtrapolationNode: record refused, number %zu is not finite", i);
      return false;
    }
  }
  valid = record[kValidOffset] == 1;
  // The cast brings back the sign: stored 0xFFFF reads as -1.
  bounces = static_cast<int16_t>(VyrEndian::LoadLittle16(record + kBouncesOffset));
  time = LoadLittleFloat(record + kTimeOffset);
  position = LoadLittleVector(record + kPositionOffset);
  velocity = LoadLittleVector(record + kVelocityOffset);
  angular_velocity = LoadLittleVector(record + kAngularVelocityOffset);
  const VyrVector3 axis = LoadLittleVector(record + kOrientationOffset);
  orientation = VyrQuaternion(axis.x, axis.y, axis.z, LoadLittleFloat(record + kOrientationOffset + 12));
  return true;
}
