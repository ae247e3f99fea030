// Kx8BallExtrapolationNode: one sample of the ball's precomputed flight, linked to its neighbours
// in a buffer that the extrapolator fills in fixed steps and the world plays back in time.
//
// Kick packets and challenge records carry a node as a 72-byte little-endian record (kRecordSize):
// a dispatch word, valid, a spare byte, the bounce count (int16), time, position, velocity, angular
// velocity, orientation (x, y, z, w) and the two links. Written here field by field with the dispatch
// word and both links as zero; read back into the data fields only, so a record read into a buffer
// keeps that buffer's links.
//
// Ownership: a node owns nothing; its links point into the same buffer (see
// Kx8BallExtrapolator::CreateExtrapolationBuffer). Threads: main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"

class Kx8BallExtrapolationNode {
 public:
  static constexpr std::size_t kRecordSize = 72;

  Kx8BallExtrapolationNode() = default;
  Kx8BallExtrapolationNode(const Kx8BallExtrapolationNode&) = default;
  // Copies the data and both links.
  Kx8BallExtrapolationNode& operator=(const Kx8BallExtrapolationNode&) = default;
  virtual ~Kx8BallExtrapolationNode() = default;

  // Not valid, time -1.
  virtual void ResetData();
  // Resets the next node, when there is one.
  virtual void ClearChildren();
  // Copies everything but the links into `node`.
  virtual void CopyTo(Kx8BallExtrapolationNode& node) const;

  // Writes the 72-byte record into `record`.
  void WriteRecord(uint8_t* record) const;
  // Reads the data fields of a 72-byte record. False, with a log line and the node unchanged, when
  // the valid byte is neither 0 nor 1 or a number is not finite.
  bool ReadRecord(const uint8_t* record);

  bool valid = false;
  int16_t bounces = 0;
  float time = -1.0f;
  VyrVector3 position;
  VyrVector3 velocity;
  VyrVector3 angular_velocity;
  VyrQuaternion orientation;
  Kx8BallExtrapolationNode* next = nullptr;
  Kx8BallExtrapolationNode* previous = nullptr;
};
