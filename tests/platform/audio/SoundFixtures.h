// Test support for the audio suites: the sound fixtures made by sox and oggenc at test time
// (tests/fixtures/audio/make_sounds.sh), whole-file reads, and tone measurements of rendered audio.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sound_test {

// The folder of generated sounds; made on first use by this process or a parallel one.
inline const std::filesystem::path& Fixtures() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path dir = std::filesystem::path(TEST_BINARY_DIR) / "sound_fixtures";
    const std::string command =
        "bash '" TEST_SOURCE_DIR "/tests/fixtures/audio/make_sounds.sh' '" + dir.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir;
  }();
  return folder;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian 16-bit samples of a raw file.
inline std::vector<int16_t> ReadRawSamples(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = ReadBytes(file);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return samples;
}

// One channel of interleaved samples.
inline std::vector<int16_t> Channel(const std::vector<int16_t>& interleaved, int channels, int channel) {
  std::vector<int16_t> out;
  for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += channels) {
    out.push_back(interleaved[i]);
  }
  return out;
}

// OpenAL dithers its 16-bit output: silence reads as noise of about one step.
inline constexpr double kSilentRms = 2.0;

inline double Rms(const std::vector<int16_t>& samples) {
  double sum = 0.0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The magnitude of one frequency in the samples (a single DFT bin, normalised by the length).
inline double Magnitude(const std::vector<int16_t>& samples, double frequency, double rate) {
  double re = 0.0;
  double im = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2.0 * M_PI * frequency * static_cast<double>(i) / rate;
    re += samples[i] * std::cos(phase);
    im -= samples[i] * std::sin(phase);
  }
  return samples.empty() ? 0.0 : std::hypot(re, im) / static_cast<double>(samples.size());
}

// The strongest whole frequency between low and high (inclusive), by scanning DFT bins.
inline double DominantFrequency(const std::vector<int16_t>& samples, double rate, int low, int high) {
  int best = low;
  double bestMagnitude = -1.0;
  for (int frequency = low; frequency <= high; ++frequency) {
    const double magnitude = Magnitude(samples, frequency, rate);
    if (magnitude > bestMagnitude) {
      bestMagnitude = magnitude;
      best = frequency;
    }
  }
  return best;
}

}  // namespace sound_test
