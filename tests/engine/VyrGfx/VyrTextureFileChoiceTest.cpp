// Texture file choice: PVR before PNG only with PVRTC, PVR as the last resort without it, the
// relative DPI of files found under a "px/" search path, and no file at all.
#include <gtest/gtest.h>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrGfx/VyrTextureFileChoice.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace {

// Fills an in-memory driver with a handful of names and registers two search paths, then asks
// VyrTextureFileChoice which file it would load for a path with and without PVRTC. Each answer is
// checked for the full path found, the kind of file and the relative DPI.
class VyrTextureFileChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    auto driver = std::make_unique<file_test::MemoryFileDriver>();
    for (const char* name : {"ui/both.png", "ui/both.pvr", "ui/pvr_only.pvr", "ui/png_only.png",
                             "640x960px/ui/sharp.png", "ui/sharp.png"}) {
      // The content is no valid image; the choice depends on which names exist. The names go in
      // before the driver is moved into the file system, as the pointer is null afterwards.
      driver->files[name] = "x";
    }
    ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(driver)));
    // The order counts: ui/sharp.png exists under both paths, and the one added first has to win.
    VyrFileSystem::AddSearchPath("mem:640x960px/");
    VyrFileSystem::AddSearchPath("mem:");
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
  }
};

TEST_F(VyrTextureFileChoiceTest, PicksByPvrtcSupportAndWhatExists) {
  struct Case {
    const char* path;
    bool pvrtc;
    const char* found;
    bool is_pvr;
    float dpi;
  };
  // An extension in the request does not bind the choice: "ui/pvr_only.png" finds the .pvr.
  // "ui/sharp" goes through the search paths and gets the 640x960px file at 2.0, while
  // "mem:ui/sharp" names its driver, bypasses them and gets the plain file at 1.0.
  const Case cases[] = {
      {"ui/both", true, "mem:ui/both.pvr", true, 1.0f},
      {"ui/both", false, "mem:ui/both.png", false, 1.0f},
      {"ui/pvr_only.png", false, "mem:ui/pvr_only.pvr", true, 1.0f},
      {"ui/png_only", true, "mem:ui/png_only.png", false, 1.0f},
      {"ui/sharp", false, "mem:640x960px/ui/sharp.png", false, 2.0f},
      {"mem:ui/sharp", false, "mem:ui/sharp.png", false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.pvrtc ? " with PVRTC" : " without PVRTC"));
    const auto choice = VyrTextureFileChoice::Choose(c.path, c.pvrtc);
    ASSERT_TRUE(choice.has_value());
    EXPECT_STREQ(choice->found.GetPath().c_str(), c.found);
    EXPECT_EQ(choice->is_pvr, c.is_pvr);
    EXPECT_FLOAT_EQ(choice->relative_dpi, c.dpi);
  }
  EXPECT_FALSE(VyrTextureFileChoice::Choose("ui/missing", true).has_value());
  EXPECT_FALSE(VyrTextureFileChoice::Choose("ui/missing", false).has_value());
}

}  // namespace
