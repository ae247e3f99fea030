// UpdateTimeComponent: one frame's time with an eased time scale. Each Update takes the real frame
// time, scales it by the scale of the frame before, then moves the scale toward its target by
// (target - scale) x dt without passing the target. The game modes slow play down and speed it up
// through the target.
#pragma once

struct UpdateTimeComponent {
  float real_time = 0.0f;    // seconds of the last frame
  float scaled_time = 0.0f;  // real time x the scale before this frame's change
  float time_scale = 1.0f;
  float target_time_scale = 1.0f;

  void Update(float dt);
};
