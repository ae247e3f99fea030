// EffectSynth: see EffectSynth.h.
#include "apps/synth/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Checks the settings, then builds the sound one frame at a time. An oscillator or filtered noise
// gives a raw value, the envelope and volume scale it, and the clamped result is repeated for each
// channel. The caller sets the buffer's rate and channel count first; its samples are replaced, or
// left alone on refusal.
constexpr double kAttackSeconds = 0.005;

// A small xorshift generator: the same seed gives the same noise on every build.
class Noise {
 public:
  // Xorshift never leaves a zero state, so seed 0 is swapped for a fixed non-zero one.
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

}  // namespace

bool EffectSynth::Make(const EffectSettings& settings, SampleBuffer& sound) {
  if (settings.duration < 0.01f || settings.duration > 10.0f || sound.channels == 0) return false;
  if (settings.shape != "tone" && settings.shape != "sweep" && settings.shape != "noise") return false;
  const auto frames = static_cast<uint64_t>(std::llround(settings.duration * sound.rate));
  // Solves exp(rate * duration) = decay: 0.05 over 0.2 s gives about -15 per second. The floor
  // keeps the logarithm finite when decay is 0.
  const double decay_rate = std::log(std::max(1e-4, static_cast<double>(settings.decay))) / settings.duration;
  const double cutoff = 1.0 - std::exp(-kTwoPi * settings.frequency / sound.rate);
  Noise noise(settings.seed);
  double phase = 0.0;
  double filtered = 0.0;
  sound.samples.clear();
  sound.samples.reserve(frames * sound.channels);
  for (uint64_t frame = 0; frame < frames; ++frame) {
    const double t = static_cast<double>(frame) / sound.rate;
    double value = 0.0;
    if (settings.shape == "noise") {
      filtered += cutoff * (noise.Next() - filtered);
      value = filtered * 2.0;
    } else {
      const double progress = t / settings.duration;
      const double frequency =
          settings.shape == "sweep"
              ? settings.frequency + (settings.end_frequency - settings.frequency) * progress
              : settings.frequency;
      // Phase is summed step by step so a sweep's changing frequency bends the wave without jumps.
      phase += kTwoPi * frequency / sound.rate;
      value = std::sin(phase) + (settings.shape == "tone" ? 0.25 * std::sin(2.0 * phase) : 0.0);
    }
    const double envelope = std::min(1.0, t / kAttackSeconds) * std::exp(decay_rate * t);
    const auto sample = static_cast<float>(std::clamp(value * envelope * settings.volume, -1.0, 1.0));
    sound.samples.insert(sound.samples.end(), sound.channels, sample);
  }
  return true;
}
