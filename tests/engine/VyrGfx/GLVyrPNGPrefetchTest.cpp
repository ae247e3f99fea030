// The PNG prefetch: images decoded on its workers equal a direct decode and are handed over once
// under the name the file system resolved; what it cannot hand over (not started, missing, broken) gives
// nothing without a log line, so the normal load reports it; dropping it with images untaken or files still
// waiting frees everything (the sanitizers check).
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/GLVyrGfx/GLVyrPNGPrefetch.h"
#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/support/PngTestWriter.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using test_support::PngSpec;

// The in-memory driver made safe for the workers, holding each open until the test lets it through:
// once the test has seen a file opened, that file's decode is running and Take waits for it.
class GatedDriver : public file_test::MemoryFileDriver {
  template <typename Call>
  auto Locked(Call call) {
    const std::lock_guard lock(mutex_);
    return call();
  }

 public:
  bool FileExists(const char* path) override {
    return Locked([&] { return files.count(path) == 1; });
  }
  void* OpenFile(const char* path, const char* mode) override {
    std::unique_lock lock(mutex_);
    ++opened_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
    return MemoryFileDriver::OpenFile(path, mode);
  }
  int CloseFile(void* handle) override {
    return Locked([&] { return MemoryFileDriver::CloseFile(handle); });
  }
  uint32_t Read(void* buffer, uint32_t size, uint32_t count, void* handle) override {
    return Locked([&] { return MemoryFileDriver::Read(buffer, size, count, handle); });
  }
  int32_t Tell(void* handle) override {
    return Locked([&] { return MemoryFileDriver::Tell(handle); });
  }
  int Seek(void* handle, int32_t offset, int origin) override {
    return Locked([&] { return MemoryFileDriver::Seek(handle, offset, origin); });
  }
  bool IsEndOfFile(void* handle) override {
    return Locked([&] { return MemoryFileDriver::IsEndOfFile(handle); });
  }
  uint32_t GetFileSize(void* handle) override {
    return Locked([&] { return MemoryFileDriver::GetFileSize(handle); });
  }

  void WaitForOpens(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return opened_ >= count; });
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int opened_ = 0;
  bool open_ = false;
};

std::string Png(int colour_type, int channels, int seed) {
  PngSpec spec{5, 3, colour_type, 8, false, {}};
  for (int y = 0; y < 3; ++y) {
    std::vector<uint8_t> row;
    for (int i = 0; i < 5 * channels; ++i) row.push_back(static_cast<uint8_t>(seed + i * 31 + y * 7));
    spec.rows.push_back(row);
  }
  const std::vector<uint8_t> bytes = test_support::WritePng(spec);
  return std::string(bytes.begin(), bytes.end());
}

class GLVyrPNGPrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    auto owned = std::make_unique<GatedDriver>();
    driver = owned.get();
    driver->files["ui/rgba.png"] = Png(PNG_COLOR_TYPE_RGB_ALPHA, 4, 3);
    driver->files["ui/grey.png"] = Png(PNG_COLOR_TYPE_GRAY, 1, 90);
    driver->files["ui/broken.png"] = driver->files["ui/rgba.png"].substr(0, 40);
    ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(owned)));
    VyrFileSystem::AddSearchPath("mem:");
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
  }

  std::optional<GLVyrPNGImage> DirectDecode(const std::string& name) {
    const std::string& bytes = driver->files[name];
    return GLVyrPNGTextureLoader::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                         "direct");
  }

  GatedDriver* driver = nullptr;
};

TEST_F(GLVyrPNGPrefetchTest, HandsOverEachImageOnceEqualToADirectDecode) {
  GLVyrPNGPrefetch prefetch({"ui/rgba", "ui/grey.png", "ui/rgba.png"}, 2);  // the third is the first again
  driver->WaitForOpens(2);
  driver->Open();
  for (const char* name : {"ui/rgba.png", "ui/grey.png"}) {
    SCOPED_TRACE(name);
    const std::optional<GLVyrPNGImage> taken = prefetch.Take((std::string("mem:") + name).c_str());
    const std::optional<GLVyrPNGImage> direct = DirectDecode(name);
    ASSERT_TRUE(taken.has_value());
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(taken->format, direct->format);
    EXPECT_EQ(taken->width, direct->width);
    EXPECT_EQ(taken->height, direct->height);
    EXPECT_EQ(taken->bytes_per_pixel, direct->bytes_per_pixel);
    EXPECT_TRUE(taken->pixels == direct->pixels);
    EXPECT_FALSE(prefetch.Take((std::string("mem:") + name).c_str()).has_value());
  }
}

TEST_F(GLVyrPNGPrefetchTest, GivesNothingQuietlyForWhatItCannotHandOver) {
  test_support::VyrLogCapture log;
  {
    GLVyrPNGPrefetch prefetch({"ui/broken.png", "ui/missing.png", "ui/grey.png"}, 1);
    driver->WaitForOpens(1);
    driver->Open();
    EXPECT_FALSE(prefetch.Take("mem:ui/broken.png").has_value());   // decode failed
    EXPECT_FALSE(prefetch.Take("mem:ui/missing.png").has_value());  // never listed
  }
  EXPECT_TRUE(log.lines().empty());
  // Not started when asked for: the caller decodes it, the workers skip it.
  driver->Open();
  GLVyrPNGPrefetch idle({"ui/rgba.png"}, 0);
  EXPECT_FALSE(idle.Take("mem:ui/rgba.png").has_value());
}

TEST_F(GLVyrPNGPrefetchTest, DroppingFreesUntakenAndWaitingImages) {
  std::vector<VyrFilePath> many;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "ui/copy" + std::to_string(i) + ".png";
    driver->files[name] = driver->files["ui/rgba.png"];
    many.emplace_back(name.c_str());
  }
  GLVyrPNGPrefetch untaken(many, 2);
  driver->WaitForOpens(2);
  driver->Open();
  // Destroyed here with decodes done, running and waiting.
}

}  // namespace
