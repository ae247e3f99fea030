// Helpers of the bundle tests: the bundle the build wrote (build/<dir>/bundle) and the staged
// files it was packed from, the engine's file system with the pack mounted as "zqcmn" the way the
// application mounts it, and whole-file reads through it.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/assettext/AssetSource.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrStreamingPackFileDriver.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrXDS/VyrXDS.h"

namespace bundle_test {

inline const std::filesystem::path kBundle = TEST_BINARY_DIR "/bundle";
inline const std::filesystem::path kStagedPack = TEST_BINARY_DIR "/asset_stage/pack";
inline const std::filesystem::path kAssets = TEST_SOURCE_DIR "/assets";

// Every staged pack file by its entry name, sorted.
inline std::vector<std::string> StagedNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kStagedPack)) {
    if (entry.is_regular_file())
      names.push_back(std::filesystem::relative(entry.path(), kStagedPack).generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The unsigned little-endian number of `width` bytes at `at`.
inline uint32_t LittleEndian(const std::string& bytes, std::size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

inline std::string ReadPlainFile(const std::filesystem::path& path) {
  std::string contents;
  std::string error;
  EXPECT_TRUE(AssetSource::ReadFile(path.string(), contents, error)) << error;
  return contents;
}

// A PNG image decoded to 8-bit RGBA.
struct Page {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;
};

inline bool DecodePng(const std::string& bytes, Page& page) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  page.width = image.width;
  page.height = image.height;
  page.rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, page.rgba.data(), 0, nullptr) != 0;
}

// Standard output of a command, and its exit status.
inline std::string RunCommand(const std::string& command, int* status = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string output;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, got);
  const int result = pclose(pipe);
  if (status != nullptr) *status = result;
  return output;
}

// The engine's file system with "fs" and the bundle's pack as "zqcmn" (indexed).
class MountedPack : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kBundle / "zqcmn.pak")) << "the build writes the bundle first";
    VyrFileSystem::Initialise();
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    const std::string pack = "fs:" + (kBundle / "zqcmn.pak").string();
    ASSERT_TRUE(VyrFileSystem::AddDriver(
        "zqcmn", std::make_unique<VyrStreamingPackFileDriver>(pack.c_str(), -1, true)));
    VyrXDS::Initialise(-1);
  }
  void TearDown() override { VyrFileSystem::Cleanup(); }

  // A whole entry of the pack through the engine; false when it does not open.
  static bool ReadEntry(const std::string& name, std::string& contents) {
    VyrFile* file = VyrFileSystem::OpenFile(("zqcmn:" + name).c_str(), "rb");
    if (file == nullptr) return false;
    contents.clear();
    char buffer[7000];  // not a divisor of the driver's 64 KiB blocks
    uint32_t got = 0;
    while ((got = VyrFileSystem::Read(buffer, 1, sizeof(buffer), file)) > 0) contents.append(buffer, got);
    VyrFileSystem::CloseFile(file);
    return true;
  }
};

}  // namespace bundle_test
