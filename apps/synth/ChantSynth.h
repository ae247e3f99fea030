// ChantSynth: a crowd-chant track made of separate chants, one between each pair of neighbouring
// bounds (seconds, rising). Each chant is a choir of detuned voices singing a short rising and
// falling phrase over clapping noise, faded in and out over 0.2 s inside its own segment, so a
// player seeking to a bound starts a chant from its beginning and the bounds themselves are quiet.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/synth/SampleBuffer.h"

struct ChantSettings {
  std::vector<float> bounds;  // at least two, rising, the first at 0 or more
  float volume = 0.5f;
  uint32_t seed = 1;
};

class ChantSynth {
 public:
  ChantSynth() = delete;

  // False when the bounds are fewer than two, not rising, negative or beyond 600 s, or the channel
  // count is not 1 or 2.
  static bool Make(const ChantSettings& settings, SampleBuffer& chants);
};
