// The pack's sound effects decode through the platform's audio decoder (what the framework's sound
// data loads with) at the rates, channel counts and lengths their list asks for, and are not
// silent; their WAVE headers hold what other readers check too. The loose music is Ogg Vorbis that
// ogginfo accepts at its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "apps/assettext/AssetOptions.h"
#include "platform/audio/AudioDecoder.h"
#include "tests/apps/bundle/BundleTestSupport.h"

namespace {

using bundle_test::kAssets;
using bundle_test::kBundle;

// A failed read is recorded with EXPECT, because gtest's ASSERT macros need a function that
// returns void. The test then goes on with whatever text was read, so the callers check the number
// of statements with their own ASSERT before using them.
std::vector<AssetSourceLine> Statements(const char* list) {
  std::string text;
  std::string error;
  EXPECT_TRUE(AssetSource::ReadFile((kAssets / list).string(), text, error)) << error;
  return AssetSource::Split(text);
}

class SoundsTest : public bundle_test::MountedPack {};

TEST_F(SoundsTest, EffectsDecodeAtTheirRateChannelsAndLength) {
  const std::vector<AssetSourceLine> sounds = Statements("sound/effects.sounds");
  ASSERT_GE(sounds.size(), 5u);
  std::vector<std::string> listed;
  for (const AssetSourceLine& line : sounds) {
    SCOPED_TRACE(line.words[1]);
    listed.push_back("sound/" + line.words[1]);
    AssetOptions options(line.words, 2);
    // These defaults must agree with the ones the sounds were made with, or a line that leaves a
    // setting out fails here. With none given, 0.2 s at 22,050 Hz comes to 4410 frames.
    const auto rate = static_cast<uint32_t>(options.Int("rate", 22050));
    const auto channels = static_cast<uint32_t>(options.Int("channels", 1));
    // Rounding keeps a float product that lands just below a whole number from losing a frame.
    const auto frames = std::llround(options.Float("duration", 0.2f) * rate);
    std::string wave;
    ASSERT_TRUE(ReadEntry(listed.back(), wave));

    int32_t status = -1;
    std::optional<plat::AudioDecoder> decoder = plat::AudioDecoder::open(
        std::span(reinterpret_cast<const uint8_t*>(wave.data()), wave.size()), &status);
    ASSERT_TRUE(decoder.has_value()) << "status " << status;
    EXPECT_EQ(decoder->fileFormat().sampleRate, rate);
    EXPECT_EQ(decoder->fileFormat().channels, channels);
    EXPECT_EQ(decoder->fileFormat().bitsPerChannel, 16u);
    EXPECT_EQ(decoder->lengthFrames(), frames);
    // The buffer holds interleaved samples while read() counts frames, so a stereo sound of 4410
    // frames needs 8820 samples.
    std::vector<int16_t> samples(static_cast<std::size_t>(decoder->framesPresent()) *
                                 decoder->fileFormat().channels);
    int64_t read = 0;
    ASSERT_EQ(decoder->read(samples.data(), decoder->framesPresent(), &read),
              plat::AudioDecoder::kStatusNoError);
    EXPECT_EQ(read, frames);
    int loudest = 0;
    // Widened to int first, since the magnitude of -32768 does not fit an int16_t.
    for (const int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_GT(loudest, 3000);

    // What the decoder passes over: the sizes and rates other WAVE readers rely on.
    ASSERT_GE(wave.size(), 44u);
    // The RIFF size leaves out the 4-byte tag and the size field itself.
    EXPECT_EQ(bundle_test::LittleEndian(wave, 4, 4), wave.size() - 8);
    // Bytes per second: 22,050 Hz mono at 2 bytes a sample gives 44,100.
    EXPECT_EQ(bundle_test::LittleEndian(wave, 28, 4), rate * channels * 2);
    EXPECT_EQ(bundle_test::LittleEndian(wave, 32, 2), channels * 2);
    EXPECT_EQ(wave.substr(36, 4), "data");
    // The data must fill the file from byte 44 to its end, so a chunk after the samples fails
    // here.
    EXPECT_EQ(bundle_test::LittleEndian(wave, 40, 4), wave.size() - 44);
  }
  // Every sound the pack holds is one of them.
  std::vector<std::string> packed;
  for (const std::string& name : bundle_test::StagedNames()) {
    if (name.starts_with("sound/")) packed.push_back(name);
  }
  std::sort(listed.begin(), listed.end());
  // Only the list was sorted, so this relies on StagedNames giving ascending names. A sound listed
  // twice fails too.
  EXPECT_EQ(packed, listed);
}

TEST(MusicTest, OgginfoAcceptsTheMusicAtItsLength) {
  const std::vector<AssetSourceLine> music = Statements("music/music.sounds");
  ASSERT_FALSE(music.empty());
  for (const AssetSourceLine& line : music) {
    AssetOptions options(line.words, 2);
    // Fractions of a second are dropped, which is why the text looked for ends in .000; 75 becomes
    // 1m:15.000s.
    const int seconds = static_cast<int>(options.Float("length", 15.0f));
    int status = -1;
    // The error stream is merged in so that the search for WARNING covers it as well.
    const std::string output =
        bundle_test::RunCommand("ogginfo '" + (kBundle / line.words[1]).string() + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << output;
    char length[64];
    std::snprintf(length, sizeof(length), "Playback length: %dm:%02d.000s", seconds / 60, seconds % 60);
    EXPECT_NE(output.find(length), std::string::npos) << output;
    EXPECT_NE(output.find("Rate: " + std::to_string(options.Int("rate", 44100))), std::string::npos)
        << output;
    EXPECT_NE(output.find("Channels: " + std::to_string(options.Int("channels", 2))), std::string::npos)
        << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
  }
}

}  // namespace
