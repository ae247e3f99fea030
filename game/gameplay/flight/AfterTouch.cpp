// AfterTouch: the time windows of the curve.
#include "game/gameplay/flight/AfterTouch.h"

#include <algorithm>

// Stores a curve's two vectors and turns elapsed time into their effect. The queries change
// nothing, so the caller keeps the clock.
void AfterTouch::Set(const VyrVector3& force, const VyrVector3& velocity_change) {
  force_ = force;
  velocity_change_ = velocity_change;
}

void AfterTouch::Reset() { Set(VyrVector3::ZERO, VyrVector3::ZERO); }

VyrVector3 AfterTouch::GetForce(float t, float) const { return t < kDuration ? force_ : VyrVector3::ZERO; }

VyrVector3 AfterTouch::GetVelocityChange(float t, float dt) const {
  if (t >= kVelocityChangeDuration) return VyrVector3::ZERO;
  // The last step is cut to what remains of the window: with dt 0.1, the steps at t 0 and 0.1
  // count 0.1 and 0.05.
  return velocity_change_ * std::max(0.0f, std::min(kVelocityChangeDuration - t, dt));
}

bool AfterTouch::IsExtremeCurve() const { return force_.Magnitude() > kExtremeForce; }

float AfterTouch::GetIntensity() const { return force_.Magnitude() + velocity_change_.Magnitude(); }

bool AfterTouch::IsSet() const { return GetIntensity() > kSetIntensity; }
