// VyrFontResource: a font file converted by xdstool read into a font on the first reference and
// freed on the last; a missing file leaves an allocated resource without a font; the instancer's
// required parameters.
#include <gtest/gtest.h>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "engine/VyrGfx/VyrFontResourceInstancer.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/framework/IPhoneApp/XdsToolConversion.h"

namespace {

// Converts an XML font fixture into a temporary directory and starts the string pool, the file
// system and XDS, so that VyrFontResource can read a real file through the "fs" driver. The tests
// then drive the resource with AddRef and RemoveRef and look at what GetFont returns. The log
// capture is a member, so it covers SetUp as well as the test body.
class VyrFontResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        framework_test::ConvertFixture("fonts", "fonts/gfx_test_font.xml", directory.path() / "font.xds"));
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    VyrXDS::Initialise(0);
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    // The setting is static and outlives the fixture, so it is put back for the tests that follow.
    VyrFileSystem::SetShowMissingFileError(true);
  }
  // The "fs:" prefix selects the driver registered in SetUp.
  VyrFilePath Path(const char* name) const { return VyrFilePath(("fs:" + (directory / name)).c_str()); }

  file_test::TempDirectory directory;
  test_support::VyrLogCapture log;
};

TEST_F(VyrFontResourceTest, ReadsTheFirstDescriptionOnFirstReference) {
  VyrFontResource resource(-1, "gfx_test", Path("font.xds"), false);
  // Constructing the resource reads nothing; the font appears with the first reference.
  EXPECT_EQ(resource.GetFont(), nullptr);
  resource.AddRef(false);
  ASSERT_NE(resource.GetFont(), nullptr);
  EXPECT_EQ(resource.GetDescriptionCount(), 1);
  VyrFont& font = *resource.GetFont();
  EXPECT_STREQ(font.GetDescription().font_name, "gfx_test");
  EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 20.0f);
  // The two bytes are the UTF-8 form of one character, é, and are measured as one glyph.
  EXPECT_FLOAT_EQ(font.GetStringWidth("\xC3\xA9"), 7.0f);
  ASSERT_NE(font.GetCharacter('A', 2), nullptr);
  EXPECT_EQ(font.GetCharacter('A', 2)->left, 30);
  EXPECT_EQ(font.GetNumTextures(), 2);
  // This was the sole reference, so the font and its description count go at once while the
  // resource object stays usable.
  resource.RemoveRef();
  EXPECT_EQ(resource.GetFont(), nullptr);
  EXPECT_EQ(resource.GetDescriptionCount(), 0);
  resource.AddRef(false);  // and again, from a fresh read
  EXPECT_NE(resource.GetFont(), nullptr);
  resource.RemoveRef();
}

TEST_F(VyrFontResourceTest, AMissingFileLeavesNoFont) {
  VyrFontResource resource(-1, "nothing", Path("missing.xds"), false);
  resource.AddRef(false);
  // Being allocated does not imply having a font, so a caller has to check GetFont for null
  // itself.
  EXPECT_TRUE(resource.IsAllocated());
  EXPECT_EQ(resource.GetFont(), nullptr);
  EXPECT_TRUE(log.Logged("missing.xds"));
  resource.RemoveRef();
}

TEST_F(VyrFontResourceTest, TheInstancerNeedsNameAndPath) {
  VyrFontResourceInstancer instancer(-1);
  EXPECT_EQ(instancer.GetInstancedType(), "VyrFontResource");
  // Parameters are name=value pairs separated by "|". Without a path the result is null.
  EXPECT_EQ(instancer.Instantiate(-1, nullptr, "name=small"), nullptr);
  // The caller owns the new resource. No x.xds exists in this test, yet making the resource
  // succeeds, since the file is not needed until a reference is added.
  std::unique_ptr<VyrResourceBase> made(
      instancer.Instantiate(-1, nullptr, "name=small|path=fs:x.xds|auto_delete=1"));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetObjectName(), "small");
  EXPECT_TRUE(made->IsAutoDelete());
  EXPECT_STREQ(made->RTTGetClassName(), "VyrFontResource");
}

}  // namespace
