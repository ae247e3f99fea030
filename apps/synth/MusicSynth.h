// MusicSynth: a looping background tune of a given length: a four-chord progression with a bass
// line and an arpeggio at `tempo` beats per minute, faded in and out over the first and last
// half second so the loop point does not click. Stereo output pans bass and arpeggio apart.
#pragma once

#include "apps/synth/SampleBuffer.h"

struct MusicSettings {
  float length = 15.0f;  // seconds
  float tempo = 110.0f;  // beats per minute
  float volume = 0.5f;
  int32_t key = 0;  // semitones above A
};

class MusicSynth {
 public:
  MusicSynth() = delete;

  // False for a length outside 1..600 s or a tempo outside 30..300.
  static bool Make(const MusicSettings& settings, SampleBuffer& music);
};
