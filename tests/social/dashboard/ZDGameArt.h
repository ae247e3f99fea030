// Test support: the game's own built art (every PNG of its bundle) copied into a test's bundle
// folder, so that what a test draws is what a player sees. The suite's target is built after the
// game's bundle and told where it lies (GAME_BUNDLE_DIR).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace zd_test {

inline void copyGameArt(const std::filesystem::path& into) {
  const std::filesystem::path built = GAME_BUNDLE_DIR;
  ASSERT_TRUE(std::filesystem::exists(built / "zqcmn.pak")) << "the game's bundle is built first";
  for (const auto& entry : std::filesystem::directory_iterator(built)) {
    if (entry.path().extension() == ".png")
      std::filesystem::copy_file(entry.path(), into / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace zd_test
