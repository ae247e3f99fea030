// RecordedKick: field-by-field writing, the checked reading, and the replay into a ball's flight.
#include "game/gameplay/network/RecordedKick.h"

#include <bit>
#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrEndian.h"
#include "game/gameplay/flight/LittleEndianFloats.h"
#include "game/gameplay/network/KickReplayWorld.h"
#include "game/gameplay/world/Ball.h"

namespace {

// Finite and within the bound (a NaN fails the comparison).
bool IsInBounds(float value) { return std::fabs(value) <= RecordedKick::kLargestMagnitude; }

bool IsInBounds(const VyrVector3& v) { return IsInBounds(v.x) && IsInBounds(v.y) && IsInBounds(v.z); }

// Every number the replay integrates: the flight is integrated on from a node, and blockers slide on
// from their records.
bool IsInBounds(const Kx8BallExtrapolationNode& node) {
  const VyrQuaternion& q = node.orientation;
  return IsInBounds(node.time) && IsInBounds(node.position) && IsInBounds(node.velocity) &&
         IsInBounds(node.angular_velocity) && IsInBounds(q.x) && IsInBounds(q.y) && IsInBounds(q.z) &&
         IsInBounds(q.w);
}

bool IsInBounds(const BlockerSyncData& blocker) {
  return IsInBounds(blocker.position) && IsInBounds(blocker.rotation) &&
         IsInBounds(blocker.sideways_offset) && IsInBounds(blocker.pause_timer) &&
         IsInBounds(blocker.direction);
}

// The first node that breaks the flight's order along the walk the playback makes (node 0 at time 0,
// then on while nodes are valid, times never falling and none past the longest flight), or kNodeCount
// when there is none. Without a valid node 0 there is no flight to play (a fresh record).
std::size_t FirstNodeOutOfOrder(const std::array<Kx8BallExtrapolationNode, RecordedKick::kNodeCount>& nodes) {
  if (!nodes[0].valid) return nodes.size();
  if (nodes[0].time != 0.0f) return 0;
  for (std::size_t i = 1; i < nodes.size() && nodes[i].valid; ++i) {
    if (nodes[i].time < nodes[i - 1].time || nodes[i].time > RecordedKick::kLongestFlightSeconds) return i;
  }
  return nodes.size();
}

bool Refuse(const char* owner, const char* why, std::size_t which) {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "%s: dropped, %s %zu", owner, why, which);
  return false;
}

}  // namespace

void RecordedKick::SetLocalExtrapolationBuffer(const Kx8BallExtrapolationNode* buffer) {
  for (std::size_t i = 0; i < kNodeCount; ++i) buffer[i].CopyTo(nodes[i]);
}

void RecordedKick::Write(uint8_t* bytes) const {
  StoreLittleVector(bytes + kWindOffset, wind);
  StoreLittleVector(bytes + kForceOffset, aftertouch_force);
  for (std::size_t i = 0; i < kNodeCount; ++i) {
    nodes[i].WriteRecord(bytes + kNodesOffset + i * Kx8BallExtrapolationNode::kRecordSize);
  }
  for (std::size_t i = 0; i < kBlockerCount; ++i) {
    blockers[i].WriteRecord(bytes + kBlockersOffset + i * BlockerSyncData::kRecordSize);
  }
}

bool RecordedKick::Read(const uint8_t* bytes, const char* owner) {
  wind = LoadLittleVector(bytes + kWindOffset);
  aftertouch_force = LoadLittleVector(bytes + kForceOffset);
  if (!IsInBounds(wind)) return Refuse(owner, "wind out of bounds", 0);
  if (!IsInBounds(aftertouch_force)) return Refuse(owner, "aftertouch force out of bounds", 0);
  for (std::size_t i = 0; i < kNodeCount; ++i) {
    Kx8BallExtrapolationNode& node = nodes[i];
    if (!node.ReadRecord(bytes + kNodesOffset + i * Kx8BallExtrapolationNode::kRecordSize)) {
      return Refuse(owner, "unreadable node", i);
    }
    if (!IsInBounds(node)) return Refuse(owner, "node out of bounds", i);
  }
  if (const std::size_t node = FirstNodeOutOfOrder(nodes); node < kNodeCount)
    return Refuse(owner, "flight out of order at node", node);
  for (std::size_t i = 0; i < kBlockerCount; ++i) {
    BlockerSyncData& blocker = blockers[i];
    if (!blocker.ReadRecord(bytes + kBlockersOffset + i * BlockerSyncData::kRecordSize)) {
      return Refuse(owner, "unreadable blocker record", i);
    }
    if (blocker.object_index == BlockerSyncData::kEndOfArray) break;
    if (blocker.object_index < BlockerSyncData::kEndOfArray)
      return Refuse(owner, "blocker index below -1 in record", i);
    if (!IsInBounds(blocker)) return Refuse(owner, "blocker out of bounds in record", i);
  }
  return true;
}

void RecordedKick::ReplayFlight(Simulation& simulation, Kx8BallExtrapolationNode* buffer) const {
  for (std::size_t i = 0; i < kNodeCount; ++i) nodes[i].CopyTo(buffer[i]);
  for (std::size_t i = 0; i < kNodeCount; ++i) {
    buffer[i].previous = i == 0 ? nullptr : &buffer[i - 1];
    buffer[i].next = &buffer[i + 1];
  }
  buffer[kNodeCount].previous = &buffer[kNodeCount - 1];
  buffer[Simulation::kBufferNodes - 1].next = nullptr;
  Kx8BallExtrapolationNode& last = buffer[kNodeCount - 1];
  if (last.time >= 0.0f) simulation.ReExtrapolate(&last, kReExtrapolatedNodes, wind, aftertouch_force);
  simulation.PreCalculateQueries(buffer);
}

void RecordedKick::Replay(Simulation& simulation, Ball& ball, KickReplayWorld* world,
                          const char* owner) const {
  if (ball.GetBuffer() == nullptr) {
    VyrLog::Debug("%s: no flight buffer to replay into", owner);
    return;
  }
  ReplayFlight(simulation, ball.GetBuffer());
  if (world != nullptr) world->SyncBlockersFromPackets(blockers.data(), static_cast<int>(blockers.size()));
}
