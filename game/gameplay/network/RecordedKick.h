// RecordedKick: one kick as it is kept to be played again elsewhere: the wind it was launched with,
// the kicker's aftertouch force, the first 145 nodes of the ball's flight and up to five moving
// blockers. The head-to-head kick packet and the shot challenge's record both carry it, at
// different offsets, as 10,664 little-endian bytes:
//
//   offset 0      wind (three floats)
//          12     aftertouch force (three floats)
//          24     145 node records of 72 bytes (Kx8BallExtrapolationNode), pointer words zero
//          10464  5 blocker records of 40 bytes (BlockerSyncData); after the last one, index -1
//
// Read bytes are accepted only with every number finite and within kLargestMagnitude: wind, force,
// and every node's time, position, velocity, spin and orientation, and every blocker's position,
// rotation, offset, pause timer and direction (a huge spin or a far-out flight integrated on would
// throw the ball where the goal net's step halving cannot shorten the steps); a blocker index below
// -1 is refused. The flight must also be one the game could have made, since playback follows node
// times: from node 0 (at time 0) along the valid nodes the times never fall and stay within
// kLongestFlightSeconds. A record whose node 0 is not valid holds no flight (a fresh record).
//
// Value type; main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/VyrCore/math/VyrVector3.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/flight/Simulation.h"
#include "game/gameplay/network/BlockerSyncData.h"

class Ball;
class KickReplayWorld;

class RecordedKick {
 public:
  static constexpr std::size_t kNodeCount = 145;
  static constexpr std::size_t kBlockerCount = 5;
  static constexpr std::size_t kWindOffset = 0;
  static constexpr std::size_t kForceOffset = 12;
  static constexpr std::size_t kNodesOffset = 24;
  static constexpr std::size_t kBlockersOffset =
      kNodesOffset + kNodeCount * Kx8BallExtrapolationNode::kRecordSize;
  static constexpr std::size_t kSize = kBlockersOffset + kBlockerCount * BlockerSyncData::kRecordSize;
  // The largest magnitude of any number a read kick may hold (metres, seconds, m/s, rad/s).
  static constexpr float kLargestMagnitude = 1000.0f;
  // The latest node time of a flight the game makes: the 160-node buffer at 1/15 s is 10.67 s, and an
  // aftertouch may move a node's time forward to the frame it acts in (0.3 s and a slow frame).
  static constexpr float kLongestFlightSeconds = 12.0f;
  // Nodes integrated again after the last recorded node while it is still live.
  static constexpr int kReExtrapolatedNodes = 16;

  // Wind and force zero, 145 empty nodes, five blocker records of index -1.
  RecordedKick() = default;

  // Copies the data of the first 145 nodes of `buffer` (which must hold that many).
  void SetLocalExtrapolationBuffer(const Kx8BallExtrapolationNode* buffer);

  // Writes the kSize bytes at `bytes`.
  void Write(uint8_t* bytes) const;
  // Reads the kSize bytes at `bytes`; false (logged under `owner`) when a field is out of bounds.
  bool Read(const uint8_t* bytes, const char* owner);

  // Plays the kick into `buffer` (Simulation::kBufferNodes long): the 145 nodes' data over the first
  // 145 nodes, the links rebuilt along the buffer, the flight integrated 16 nodes further with the
  // wind and force when node 144 is live (time not negative), and the queries computed.
  void ReplayFlight(Simulation& simulation, Kx8BallExtrapolationNode* buffer) const;
  // The flight into the ball's buffer, then the world's blockers (when there is a world) set from
  // the records. Nothing (logged under `owner`) when the ball has no buffer.
  void Replay(Simulation& simulation, Ball& ball, KickReplayWorld* world, const char* owner) const;

  VyrVector3 wind;
  VyrVector3 aftertouch_force;
  std::array<Kx8BallExtrapolationNode, kNodeCount> nodes;
  std::array<BlockerSyncData, kBlockerCount> blockers;
};
