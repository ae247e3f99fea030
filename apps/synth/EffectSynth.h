// EffectSynth: short sound effects made from a few shapes. Every effect has a 5 ms attack and an
// exponential decay over its duration (`decay` is the level left at the end, 0..1), is scaled by
// `volume` and copied to every channel:
//   tone   a sine at `frequency` Hz with a touch of its octave
//   sweep  a sine gliding from `frequency` to `end_frequency` Hz
//   noise  white noise through a one-pole low-pass at `frequency` Hz, from a fixed seed
#pragma once

#include <string>

#include "apps/synth/SampleBuffer.h"

struct EffectSettings {
  std::string shape;  // "tone", "sweep" or "noise"
  float duration = 0.2f;
  float frequency = 440.0f;
  float end_frequency = 880.0f;
  float decay = 0.05f;
  float volume = 0.6f;
  uint32_t seed = 1;
};

class EffectSynth {
 public:
  EffectSynth() = delete;

  // False for an unknown shape or a duration outside 0.01..10 s.
  static bool Make(const EffectSettings& settings, SampleBuffer& sound);
};
