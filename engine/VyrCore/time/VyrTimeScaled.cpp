// VyrTimeScaled: one frame's step of real and game time.
#include "engine/VyrCore/time/VyrTimeScaled.h"

#include <algorithm>
#include <limits>

// Update turns successive clock readings into a real delta, scales that into a game delta and adds
// the result to the running game time. The state is static and carries over between frames:
// last_real_time gives the next delta and time_scale its factor, so a second call within one frame
// would split the step and ramp twice.
float VyrTimeScaled::delta_real_time = 0.0f;
float VyrTimeScaled::absolute_real_time = 0.0f;
VyrTime VyrTimeScaled::absolute_real_time_micros;
VyrTime VyrTimeScaled::last_real_time;
VyrTime VyrTimeScaled::absolute_real_time_offset;
float VyrTimeScaled::delta_game_time = 0.0f;
float VyrTimeScaled::absolute_game_time = 0.0f;
VyrTime VyrTimeScaled::absolute_game_time_micros;
float VyrTimeScaled::max_game_time_update = std::numeric_limits<float>::max();
float VyrTimeScaled::time_scale = 1.0f;
float VyrTimeScaled::target_ramp_scale = 1.0f;
float VyrTimeScaled::ramp_coefficient = 1.0f;
bool VyrTimeScaled::paused_game_time = false;

void VyrTimeScaled::Update() {
  const VyrTime now = VyrTime::GetCurrentVyrTime();
  delta_real_time = (now - last_real_time).ToSeconds();
  absolute_real_time_micros = now - absolute_real_time_offset;
  absolute_real_time = absolute_real_time_micros.ToSeconds();
  last_real_time = now;

  // The game delta uses the scale before this frame's ramp step and the real delta before its clamp.
  float game_delta = paused_game_time ? 0.0f : time_scale * delta_real_time;
  if (game_delta < 0.0f) game_delta = 0.0f;

  // Runs during a pause too. With a coefficient of 0.5 and a target of 0, a scale of 1 becomes
  // 0.75, then 0.5625; the default coefficient of 1 reaches the target in one step.
  time_scale += ramp_coefficient * ramp_coefficient * (target_ramp_scale - time_scale);

  delta_game_time = std::min(game_delta, max_game_time_update);
  if (delta_real_time < 0.0f) delta_real_time = 0.0f;

  absolute_game_time_micros += VyrTime(delta_game_time);
  absolute_game_time = absolute_game_time_micros.ToSeconds();
}
