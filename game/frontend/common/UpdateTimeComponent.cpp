// UpdateTimeComponent: the eased time scale.
#include "game/frontend/common/UpdateTimeComponent.h"

#include <algorithm>

#include "engine/VyrCore/math/VyrMath.h"

// Closes a fraction dt of the gap each frame: from 1 toward 0.5, a dt of 0.1 gives 0.95.
void UpdateTimeComponent::Update(float dt) {
  real_time = dt;
  scaled_time = time_scale * dt;
  const float difference = target_time_scale - time_scale;
  if (VyrMath::Feq(difference, 0.0f)) return;
  time_scale += difference * dt;
  // Matters when dt exceeds 1 and the step would overshoot.
  time_scale =
      difference > 0.0f ? std::min(time_scale, target_time_scale) : std::max(time_scale, target_time_scale);
}
