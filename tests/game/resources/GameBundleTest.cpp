// The game's bundle as the build wrote it: within its size budget, the music beside the pack is Ogg
// Vorbis whatever its name says, and the crowd's chant track holds six chants that start and end
// at the chant table's bounds.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path kBundle = GAME_BUNDLE_DIR;
constexpr std::uintmax_t kBundleBudget = 8 * 1024 * 1024;
constexpr std::array<double, 7> kChantBounds{0, 3.48, 9.9, 18.0, 26.0, 33.1, 45.4};

struct Decoded {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  std::vector<float> mono;  // channel 0
};

Decoded DecodeVorbis(const std::filesystem::path& file) {
  Decoded decoded;
  OggVorbis_File vorbis;
  if (ov_fopen(file.c_str(), &vorbis) != 0) return decoded;
  const vorbis_info* info = ov_info(&vorbis, -1);
  decoded.rate = info->rate;
  decoded.channels = info->channels;
  float** pcm = nullptr;
  int section = 0;
  long frames = 0;
  while ((frames = ov_read_float(&vorbis, &pcm, 4096, &section)) > 0) {
    decoded.mono.insert(decoded.mono.end(), pcm[0], pcm[0] + frames);
  }
  decoded.ok = frames == 0;
  ov_clear(&vorbis);
  return decoded;
}

double Rms(const Decoded& sound, double from, double to) {
  const auto first = static_cast<std::size_t>(std::max(0.0, from) * static_cast<double>(sound.rate));
  const auto last =
      std::min(sound.mono.size(), static_cast<std::size_t>(to * static_cast<double>(sound.rate)));
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(sound.mono[i]) * sound.mono[i];
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

TEST(GameBundleTest, StaysWithinItsBudget) {
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kBundle)) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  EXPECT_GT(total, 0u);
  EXPECT_LT(total, kBundleBudget);
  EXPECT_TRUE(std::filesystem::is_regular_file(kBundle / "html" / "bramblehoofball.html"));
}

TEST(GameBundleTest, MusicIsVorbisInsideItsName) {
  for (const char* name : {"crowdchants.m4a", "iwyvmenumusic.m4a"}) {
    const Decoded music = DecodeVorbis(kBundle / name);
    ASSERT_TRUE(music.ok) << name;
    EXPECT_GT(Rms(music, 1.0, 5.0), 0.01) << name << " is silent";
  }
}

TEST(GameBundleTest, ChantsAreSixAudibleSegmentsAtTheTableBounds) {
  const Decoded chants = DecodeVorbis(kBundle / "crowdchants.m4a");
  ASSERT_TRUE(chants.ok);
  EXPECT_GE(static_cast<double>(chants.mono.size()) / static_cast<double>(chants.rate), 45.4 - 0.01);
  for (std::size_t segment = 0; segment + 1 < kChantBounds.size(); ++segment) {
    const double start = kChantBounds[segment];
    const double end = kChantBounds[segment + 1];
    const double inside = Rms(chants, start + 0.4, end - 0.4);
    EXPECT_GT(inside, 0.02) << "chant " << segment << " is not audible";
    // Quiet at its bounds: a seek to the bound starts the chant, not the middle of another.
    EXPECT_LT(Rms(chants, end - 0.03, end + 0.03), inside * 0.25) << "bound " << end;
  }
}

}  // namespace
