// MusicSynth: see MusicSynth.h.
#include "apps/synth/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Works out each frame from its time alone, with no state carried from one frame to the next. The
// time picks the bar, and so the chord, then the bass note and arpeggio step; both are plucked,
// mixed, faded and clamped. The buffer's rate and channel count are inputs, and its samples are
// replaced once the settings pass.
constexpr double kMusicFadeSeconds = 0.5;
// I - V - vi - IV, as semitone offsets of each chord's root, and a major or minor third.
constexpr std::array<int, 4> kRoots{0, 7, 9, 5};
constexpr std::array<int, 4> kThirds{4, 4, 3, 4};

// Equal temperament from A at 220 Hz: 12 gives 440, -12 gives 110.
double NoteFrequency(int semitones_above_a) { return 220.0 * std::pow(2.0, semitones_above_a / 12.0); }

// A plucked note: a sine with its octave, decaying from the note's start.
double Pluck(double frequency, double since_start) {
  return (std::sin(kTwoPi * frequency * since_start) +
          0.3 * std::sin(kTwoPi * 2.0 * frequency * since_start)) *
         std::exp(-4.0 * since_start);
}

}  // namespace

bool MusicSynth::Make(const MusicSettings& settings, SampleBuffer& music) {
  if (settings.length < 1.0f || settings.length > 600.0f || settings.tempo < 30.0f ||
      settings.tempo > 300.0f || music.channels == 0 || music.channels > 2) {
    return false;
  }
  const auto frames = static_cast<uint64_t>(std::llround(static_cast<double>(settings.length) * music.rate));
  const double beat = 60.0 / settings.tempo;
  const double step = beat / 2.0;  // the arpeggio plays eighth notes
  music.samples.clear();
  music.samples.reserve(frames * music.channels);
  for (uint64_t frame = 0; frame < frames; ++frame) {
    const double t = static_cast<double>(frame) / music.rate;
    // Bars hold four beats. At 120 beats per minute a bar lasts 2 s, so t = 5 falls in bar 2, the
    // minor chord.
    const auto bar = static_cast<std::size_t>(t / (4.0 * beat));
    const int root = settings.key + kRoots[bar % kRoots.size()];
    const int third = kThirds[bar % kThirds.size()];
    const double bass = Pluck(NoteFrequency(root - 12), std::fmod(t, beat));
    const auto step_index = static_cast<int>(t / step);
    // Root, third, fifth and octave; eight steps to a bar play it twice, starting on the root at
    // each bar.
    const std::array<int, 4> arpeggio{0, third, 7, 12};
    const double lead =
        Pluck(NoteFrequency(root + arpeggio[static_cast<std::size_t>(step_index) % 4]), std::fmod(t, step));
    // Lengths start at 1 s, so the two half-second fades never overlap.
    const double fade = std::min({1.0, t / kMusicFadeSeconds, (settings.length - t) / kMusicFadeSeconds});
    const double level = settings.volume * std::max(0.0, fade);
    if (music.channels == 1) {
      music.samples.push_back(static_cast<float>(std::clamp((0.6 * bass + 0.4 * lead) * level, -1.0, 1.0)));
    } else {
      music.samples.push_back(static_cast<float>(std::clamp((0.7 * bass + 0.3 * lead) * level, -1.0, 1.0)));
      music.samples.push_back(static_cast<float>(std::clamp((0.4 * bass + 0.6 * lead) * level, -1.0, 1.0)));
    }
  }
  return true;
}
