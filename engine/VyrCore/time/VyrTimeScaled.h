// VyrTimeScaled: the frame-time service. Update, once per frame, measures the real time since the
// last frame and derives the game time from it through a time scale that ramps towards a target and
// can be paused. All members are public statics, read directly by the frame loop and the game.
//
// Threads: Update and the members belong to the thread that runs the frame loop.
#pragma once

#include "engine/VyrCore/time/VyrTime.h"

class VyrTimeScaled {
 public:
  VyrTimeScaled() = delete;

  // Advances every member below by one frame. VyrTime::Initialise must have run. The first Update
  // reports the whole time since Initialise as its real delta.
  static void Update();

  static float delta_real_time;              // seconds of the last frame, never negative
  static float absolute_real_time;           // seconds since start
  static VyrTime absolute_real_time_micros;  // the same in microseconds
  static VyrTime last_real_time;             // clock reading of the last Update
  static VyrTime absolute_real_time_offset;  // subtracted from the clock for the absolute real time
  static float delta_game_time;              // game seconds of the last frame
  static float absolute_game_time;           // game seconds since start
  static VyrTime absolute_game_time_micros;  // the sum of the frames' game deltas
  static float max_game_time_update;         // upper bound of one frame's game delta, seconds
  static float time_scale;                   // game seconds per real second
  static float target_ramp_scale;            // the value time_scale ramps towards
  static float ramp_coefficient;             // its square is the fraction of the gap closed per frame
  static bool paused_game_time;              // while true the game time stands still
};
