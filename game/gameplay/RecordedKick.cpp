// RecordedKick: field-by-field writing, the checked reading, and the replay into a ball's flight.
#include "gameplay/RecordedKick.h"

#include <bit>
#include <cmath>

#include "VyrCore/VyrEndian.h"
#include "VyrCore/VyrLog.h"
#include "gameplay/Ball.h"
#include "gameplay/KickReplayWorld.h"

namespace {

// Turns a recorded flight, with its wind, aftertouch force and blockers, into bytes and back, and
// plays it into a ball. SetLocalExtrapolationBuffer takes the nodes from a live flight and Write
// lays the members out at fixed offsets; Read fills the same members from bytes, checking them as
// it goes. Replay copies the nodes into the ball's own buffer, has the simulation extend the
// flight, then hands the blockers to the world. Floats travel as little-endian bit patterns, so
// each value comes back exactly.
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
  // The bound is inclusive and applies to each axis, not to the vector's length.
  const float limit = RecordedKick::kLargestMagnitude;
  return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

// Returns false so that a failed check can log and leave in one statement; which is the index of
// the node or blocker, and 0 for the two single vectors.
bool Refuse(const char* owner, const char* why, std::size_t which) {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "%s: dropped, %s %zu", owner, why, which);
  return false;
}

}  // namespace

void RecordedKick::SetLocalExtrapolationBuffer(const Kx8BallExtrapolationNode* buffer) {
  for (std::size_t i = 0; i < kNodeCount; ++i) buffer[i].CopyTo(nodes[i]);
}

void RecordedKick::Write(uint8_t* bytes) const {
  StoreVector(bytes + kWindOffset, wind);
  StoreVector(bytes + kForceOffset, aftertouch_force);
  for (std::size_t i = 0; i < kNodeCount; ++i) {
    nodes[i].WriteRecord(bytes + kNodesOffset + i * Kx8BallExtrapolationNode::kRecordSize);
  }
  for (std::size_t i = 0; i < kBlockerCount; ++i) {
    blockers[i].WriteRecord(bytes + kBlockersOffset + i * BlockerSyncData::kRecordSize);
  }
}

// Members are overwritten while reading, so after a false return the object holds a mix of new and
// earlier values and must not be replayed.
bool RecordedKick::Read(const uint8_t* bytes, const char* owner) {
  wind = LoadVector(bytes + kWindOffset);
  aftertouch_force = LoadVector(bytes + kForceOffset);
  if (!IsInBounds(wind)) return Refuse(owner, "wind out of bounds", 0);
  if (!IsInBounds(aftertouch_force)) return Refuse(owner, "aftertouch force out of bounds", 0);
  for (std::size_t i = 0; i < kNodeCount; ++i) {
    Kx8BallExtrapolationNode& node = nodes[i];
    if (!node.ReadRecord(bytes + kNodesOffset + i * Kx8BallExtrapolationNode::kRecordSize)) {
      return Refuse(owner, "unreadable node", i);
    }
    if (!IsInBounds(node.position) || !IsInBounds(node.velocity))
      return Refuse(owner, "node out of bounds", i);
  }
  for (std::size_t i = 0; i < kBlockerCount; ++i) {
    BlockerSyncData& blocker = blockers[i];
    if (!blocker.ReadRecord(bytes + kBlockersOffset + i * BlockerSyncData::kRecordSize)) {
      return Refuse(owner, "unreadable blocker record", i);
    }
    // The end marker stops the reading: records after it are neither checked nor loaded, and those
    // members keep what they held.
    if (blocker.object_index == BlockerSyncData::kEndOfArray) break;
    if (blocker.object_index < BlockerSyncData::kEndOfArray)
      return Refuse(owner, "blocker index below -1 in record", i);
  }
  return true;
}

// Node data is copied first and the links are then set by position, since pointers mean nothing
// outside the buffer they belong to.
void RecordedKick::ReplayFlight(Simulation& simulation, Kx8BallExtrapolationNode* buffer) const {
  for (std::size_t i = 0; i < kNodeCount; ++i) nodes[i].CopyTo(buffer[i]);
  for (std::size_t i = 0; i < kNodeCount; ++i) {
    buffer[i].previous = i == 0 ? nullptr : &buffer[i - 1];
    buffer[i].next = &buffer[i + 1];
  }
  // Joins the recorded part to the rest of the buffer, which ReExtrapolate is to fill from the
  // last recorded node onwards.
  buffer[kNodeCount].previous = &buffer[kNodeCount - 1];
  buffer[Simulation::kBufferNodes - 1].next = nullptr;
  Kx8BallExtrapolationNode& last = buffer[kNodeCount - 1];
  if (last.time >= 0.0f) simulation.ReExtrapolate(&last, kReExtrapolatedNodes, wind, aftertouch_force);
  // Runs last, when the recorded nodes and any extension are in place.
  simulation.PreCalculateQueries(buffer);
}

void RecordedKick::Replay(Simulation& simulation, Ball& ball, KickReplayWorld* world,
                          const char* owner) const {
  if (ball.GetBuffer() == nullptr) {
    VyrLog::Debug("%s: no flight buffer to replay into", owner);
    return;
  }
  ReplayFlight(simulation, ball.GetBuffer());
  // Without a world the flight is still replayed and just the blockers are left out.
  if (world != nullptr) world->SyncBlockersFromPackets(blockers.data(), static_cast<int>(blockers.size()));
}
