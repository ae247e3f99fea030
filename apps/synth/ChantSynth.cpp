// ChantSynth: see ChantSynth.h.
#include "apps/synth/ChantSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kChantFadeSeconds = 0.2;
constexpr double kBeatSeconds = 0.45;
// The phrase's notes in semitones above the chant's base, one per beat, repeated.
constexpr std::array<int, 8> kPhrase{0, 0, 4, 7, 7, 4, 2, 0};
// Voices slightly out of tune with each other, as a crowd sings.
constexpr std::array<double, 4> kDetune{1.0, 1.006, 0.994, 1.011};

bool ValidBounds(const std::vector<float>& bounds) {
  if (bounds.size() < 2 || bounds.front() < 0.0f || bounds.back() > 600.0f) return false;
  return std::adjacent_find(bounds.begin(), bounds.end(), std::greater_equal<float>()) == bounds.end();
}

}  // namespace

bool ChantSynth::Make(const ChantSettings& settings, SampleBuffer& chants) {
  if (!ValidBounds(settings.bounds) || chants.channels == 0 || chants.channels > 2) return false;
  const auto frames =
      static_cast<uint64_t>(std::llround(static_cast<double>(settings.bounds.back()) * chants.rate));
  chants.samples.assign(frames * chants.channels, 0.0f);
  uint32_t noise_state = settings.seed == 0 ? 1 : settings.seed;
  double lowpassed = 0.0;
  std::size_t segment = 0;
  for (uint64_t frame = 0; frame < frames; ++frame) {
    const double t = static_cast<double>(frame) / chants.rate;
    while (segment + 2 < settings.bounds.size() && t >= settings.bounds[segment + 1]) ++segment;
    const double start = settings.bounds[segment];
    const double end = settings.bounds[segment + 1];
    const double since = t - start;
    const double fade = std::clamp(std::min(since, end - t) / kChantFadeSeconds, 0.0, 1.0);
    // Each chant sits a few semitones from the last, so neighbours sound different.
    const double base = 196.0 * std::pow(2.0, static_cast<double>((segment * 5) % 9) / 12.0);
    const auto beat = static_cast<std::size_t>(since / kBeatSeconds);
    const double note = base * std::pow(2.0, kPhrase[beat % kPhrase.size()] / 12.0);
    const double in_beat = std::fmod(since, kBeatSeconds);
    double voice = 0.0;
    for (double detune : kDetune) {
      const double f = note * detune;
      voice += std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * 2.0 * f * t);
    }
    voice /= static_cast<double>(kDetune.size());
    // Claps: a burst of low-passed noise at every beat, dying within a tenth of a second.
    noise_state = noise_state * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise_state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    lowpassed += 0.35 * (white - lowpassed);
    const double clap = lowpassed * std::exp(-40.0 * in_beat);
    const double level = settings.volume * fade;
    const double sample = std::clamp((0.7 * voice + 0.6 * clap) * level, -1.0, 1.0);
    for (uint32_t channel = 0; channel < chants.channels; ++channel)
      chants.samples[frame * chants.channels + channel] = static_cast<float>(sample);
  }
  return true;
}
