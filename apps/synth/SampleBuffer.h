// SampleBuffer: synthesised sound as interleaved float samples in -1..1 with its rate and channel
// count, what the sound writers take.
#pragma once

#include <cstdint>
#include <numbers>
#include <vector>

// A whole turn in radians, for the synthesisers' oscillators.
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct SampleBuffer {
  uint32_t rate = 22050;
  uint32_t channels = 1;
  std::vector<float> samples;  // frames * channels, interleaved

  uint64_t Frames() const { return channels == 0 ? 0 : samples.size() / channels; }
};
