// The sound synthesisers and writers: effects, music and chants refuse settings outside their
// ranges, equal settings give equal samples, chants are quiet at their bounds, and a Vorbis file
// of an odd length reports exactly that length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <string>

#include "apps/synth/ChantSynth.h"
#include "apps/synth/EffectSynth.h"
#include "apps/synth/MusicSynth.h"
#include "apps/synth/SoundFileWriter.h"
#include "tests/apps/bundle/BundleTestSupport.h"

namespace {

// The first row has an unknown shape with a usable duration; the other two have known shapes with
// a duration that is too short and one that is too long.
TEST(EffectSynthTest, RefusesUnknownShapesAndDurations) {
  const struct {
    const char* shape;
    float duration;
  } cases[] = {{"square", 0.2f}, {"tone", 0.001f}, {"noise", 11.0f}};
  for (const auto& c : cases) {
    EffectSettings settings;
    settings.shape = c.shape;
    settings.duration = c.duration;
    SampleBuffer sound;
    EXPECT_FALSE(EffectSynth::Make(settings, sound)) << c.shape << " " << c.duration;
  }
}

TEST(EffectSynthTest, EqualSettingsGiveEqualSamplesOnEveryChannel) {
  for (const char* shape : {"tone", "sweep", "noise"}) {
    EffectSettings settings;
    settings.shape = shape;
    SampleBuffer first;
    SampleBuffer second;
    // The buffer carries the channel count into Make, so it is set before the call.
    first.channels = second.channels = 2;
    ASSERT_TRUE(EffectSynth::Make(settings, first));
    ASSERT_TRUE(EffectSynth::Make(settings, second));
    // Noise is among the shapes, so its random values must repeat from one call to the next.
    EXPECT_EQ(first.samples, second.samples) << shape;
    EXPECT_EQ(first.Frames(), 4410u) << shape;  // 0.2 s at 22,050 Hz
    // Samples are interleaved, so with two channels i and i + 1 belong to the same frame.
    for (std::size_t i = 0; i < first.samples.size(); i += 2)
      ASSERT_EQ(first.samples[i], first.samples[i + 1]);
  }
}

TEST(MusicSynthTest, RefusesLengthsTemposAndChannelsOutOfRange) {
  // Each row puts one setting out of range: length twice, tempo twice, then the channel count.
  const struct {
    float length;
    float tempo;
    uint32_t channels;
  } cases[] = {{0.5f, 100, 2}, {601, 100, 2}, {10, 10, 2}, {10, 400, 2}, {10, 100, 3}};
  for (const auto& c : cases) {
    MusicSettings settings;
    settings.length = c.length;
    settings.tempo = c.tempo;
    SampleBuffer music;
    music.channels = c.channels;
    EXPECT_FALSE(MusicSynth::Make(settings, music)) << c.length << " " << c.tempo << " " << c.channels;
  }
}

TEST(ChantSynthTest, RefusesBoundsThatAreNotRising) {
  // Besides empty, single, repeated and falling bounds, a negative start is refused, and so is 700
  // s, although that pair does rise.
  const std::vector<std::vector<float>> bad{{}, {1.0f}, {0.0f, 2.0f, 2.0f}, {3.0f, 1.0f}, {-1.0f, 2.0f}, {0.0f, 700.0f}};
  for (const auto& bounds : bad) {
    SampleBuffer chants;
    EXPECT_FALSE(ChantSynth::Make(ChantSettings{bounds, 0.5f, 1}, chants)) << bounds.size();
  }
}

TEST(ChantSynthTest, EachChantIsLoudInsideAndSilentAtItsBounds) {
  SampleBuffer chants;
  chants.rate = 8000;
  // Three bounds make two chants, 0 to 1.5 s and 1.5 to 4 s. The last bound sets the length: 4 s
  // at 8000 Hz is 32,000 frames.
  ASSERT_TRUE(ChantSynth::Make(ChantSettings{{0.0f, 1.5f, 4.0f}, 0.5f, 1}, chants));
  ASSERT_EQ(chants.Frames(), 4u * 8000u);
  // Uses the frame number directly as the sample index, which is right only for one channel.
  const auto peak = [&](double from, double to) {
    float most = 0.0f;
    for (auto i = static_cast<std::size_t>(from * 8000); i < static_cast<std::size_t>(to * 8000); ++i)
      most = std::max(most, std::fabs(chants.samples[i]));
    return most;
  };
  EXPECT_GT(peak(0.3, 1.2), 0.1f);
  EXPECT_GT(peak(1.8, 3.7), 0.1f);
  // About 16 samples around the shared bound at frame 12,000, where one chant must have faded out
  // and the next not yet risen.
  EXPECT_LT(peak(1.499, 1.501), 0.01f);
  EXPECT_LT(peak(3.999, 4.0), 0.01f);
}

TEST(SoundFileWriterTest, VorbisKeepsAnOddLengthExactly) {
  MusicSettings settings;
  // At 22,050 Hz this is 55,125 frames. A length padded to whole blocks would print a different
  // time below.
  settings.length = 2.5f;
  SampleBuffer music;
  music.rate = 22050;
  music.channels = 1;
  ASSERT_TRUE(MusicSynth::Make(settings, music));
  const std::string path = (std::filesystem::temp_directory_path() / "synth_test_odd_length.ogg").string();
  std::string error;
  ASSERT_TRUE(SoundFileWriter::WriteVorbis(path, music, 0.1f, error)) << error;
  int status = -1;
  const std::string output = bundle_test::RunCommand("ogginfo '" + path + "' 2>&1", &status);
  // Removed before the checks, so a failed one leaves no file behind.
  std::filesystem::remove(path);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("Playback length: 0m:02.500s"), std::string::npos) << output;
  EXPECT_NE(output.find("Channels: 1"), std::string::npos) << output;
  EXPECT_NE(output.find("Rate: 22050"), std::string::npos) << output;
}

TEST(SoundFileWriterTest, UnwritablePathsAreReported) {
  SampleBuffer sound;
  // The samples are valid, so the missing directory is what makes the write fail.
  sound.samples = {0.5f, -0.5f};
  std::string error;
  EXPECT_FALSE(SoundFileWriter::WriteWave("/nonexistent/dir/a.wav", sound, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
