// FilteredQuaternion: smooths a rotation by moving a fixed fraction (1.6 %) of the remaining arc
// towards the target each frame. Starts at the identity.
#pragma once

#include "engine/VyrCore/math/VyrQuaternion.h"

class FilteredQuaternion {
 public:
  static constexpr float kStep = 0.016f;

  void Set(const VyrQuaternion& value) { current_ = value; }
  // One frame's step towards `target`; returns the new rotation.
  const VyrQuaternion& Calc(const VyrQuaternion& target);
  const VyrQuaternion& Current() const { return current_; }

 private:
  VyrQuaternion current_;
};
