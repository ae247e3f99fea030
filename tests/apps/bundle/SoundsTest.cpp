// The pack's sound effects are 16-bit PCM WAVE at the rates, channel counts and lengths their list
// asks for, and not silent; the loose music is Ogg Vorbis that ogginfo accepts at its length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BundleTestSupport.h"
#include "assettext/AssetOptions.h"

namespace {

using bundle_test::kAssets;
using bundle_test::kBundle;

uint32_t Little(const std::string& bytes, std::size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

std::vector<AssetSourceLine> Statements(const char* list) {
  std::string text;
  std::string error;
  EXPECT_TRUE(AssetSource::ReadFile((kAssets / list).string(), text, error)) << error;
  return AssetSource::Split(text);
}

class SoundsTest : public bundle_test::MountedPack {};

TEST_F(SoundsTest, EffectsAreWaveAtTheirRateChannelsAndLength) {
  const std::vector<AssetSourceLine> sounds = Statements("sound/effects.sounds");
  ASSERT_GE(sounds.size(), 5u);
  for (const AssetSourceLine& line : sounds) {
    SCOPED_TRACE(line.words[1]);
    AssetOptions options(line.words, 2);
    const auto rate = static_cast<uint32_t>(options.Int("rate", 22050));
    const auto channels = static_cast<uint32_t>(options.Int("channels", 1));
    const double duration = options.Float("duration", 0.2f);
    std::string wave;
    ASSERT_TRUE(ReadEntry("sound/" + line.words[1], wave));
    ASSERT_GE(wave.size(), 44u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(Little(wave, 4, 4), wave.size() - 8);
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Little(wave, 20, 2), 1u);  // linear PCM
    EXPECT_EQ(Little(wave, 22, 2), channels);
    EXPECT_EQ(Little(wave, 24, 4), rate);
    EXPECT_EQ(Little(wave, 28, 4), rate * channels * 2);
    EXPECT_EQ(Little(wave, 32, 2), channels * 2);
    EXPECT_EQ(Little(wave, 34, 2), 16u);
    EXPECT_EQ(wave.substr(36, 4), "data");
    const uint32_t data = Little(wave, 40, 4);
    EXPECT_EQ(data, wave.size() - 44);
    EXPECT_EQ(data, static_cast<uint32_t>(std::llround(duration * rate)) * channels * 2);
    uint32_t loudest = 0;
    for (std::size_t at = 44; at + 1 < wave.size(); at += 2) {
      loudest = std::max<uint32_t>(
          loudest, static_cast<uint32_t>(std::abs(static_cast<int16_t>(Little(wave, at, 2)))));
    }
    EXPECT_GT(loudest, 3000u);
  }
}

TEST(MusicTest, OgginfoAcceptsTheMusicAtItsLength) {
  const std::vector<AssetSourceLine> music = Statements("music/music.sounds");
  ASSERT_FALSE(music.empty());
  for (const AssetSourceLine& line : music) {
    AssetOptions options(line.words, 2);
    const int seconds = static_cast<int>(options.Float("length", 15.0f));
    int status = -1;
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
