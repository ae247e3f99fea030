// AfterTouch: the curve a kick factory hands back for a ball in flight: a sideways force applied
// during the first 0.3 s of the curve and a rate of vertical velocity change applied during the
// first 0.15 s. Both are in world axes; both are zero until Set.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

class AfterTouch {
 public:
  // Seconds during which the force acts.
  static constexpr float kDuration = 0.3f;
  // Seconds during which the velocity change acts.
  static constexpr float kVelocityChangeDuration = 0.15f;
  // A force above this magnitude is an extreme curve.
  static constexpr float kExtremeForce = 5.0f;
  // Intensity above which the aftertouch counts as set.
  static constexpr float kSetIntensity = 0.005f;

  void Set(const VyrVector3& force, const VyrVector3& velocity_change);
  void Reset();

  float GetDuration() const { return kDuration; }
  // The force while `t` (seconds since the curve began) is below the duration, else zero.
  VyrVector3 GetForce(float t, float dt) const;
  // While t < 0.15: the rate times min(0.15 - t, dt), never negative; from 0.15 on zero. Over the
  // whole window the steps add up to 0.15 times the rate.
  VyrVector3 GetVelocityChange(float t, float dt) const;
  // |force| > 5.
  bool IsExtremeCurve() const;
  // |force| + |velocity change|.
  float GetIntensity() const;
  // Intensity above 0.005.
  bool IsSet() const;

  const VyrVector3& GetStoredForce() const { return force_; }
  const VyrVector3& GetStoredVelocityChange() const { return velocity_change_; }

 private:
  VyrVector3 force_;
  VyrVector3 velocity_change_;
};
