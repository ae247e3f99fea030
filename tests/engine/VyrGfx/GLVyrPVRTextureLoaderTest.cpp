// PVR decoding before any GL call: header checks, the level list (sizes, dimensions, offsets), and
// files whose data size or levels do not fit what they hold.
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <gtest/gtest.h>

#include "engine/GLVyrGfx/GLVyrPVRTextureLoader.h"
#include "tests/support/VyrLogCapture.h"

namespace {

// Holds the header fields the tests vary, with defaults for an 8×8 4-bit texture, so a test sets
// just what it is about. PvrFile turns it into file bytes and DecodePvr hands those to the loader.
// The size the header claims and the number of bytes really appended are separate, which lets a
// test make them disagree. data_size starts at 0 and has to be set before PvrFile is called.
struct Header {
  uint32_t height = 8, width = 8, flags = GLVyrPVRTextureLoader::kFormat4bpp, data_size = 0;
  uint32_t magic = 0x21525650u;
};

std::vector<uint8_t> PvrFile(const Header& h, std::size_t data_bytes) {
  // Thirteen 32-bit words make the 52 bytes that the first word states. Height comes before width.
  const uint32_t fields[13] = {52, h.height, h.width, 0, h.flags, h.data_size, 4, 0, 0, 0, 0, h.magic, 1};
  std::vector<uint8_t> file;
  for (uint32_t field : fields) {
    // Lowest byte first whatever the host's byte order: the default magic is written as 50 56 52
    // 21, which reads "PVR!".
    for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<uint8_t>(field >> shift));
  }
  // Each data byte holds its own offset modulo 256, so a test can tell where the data begins.
  for (std::size_t i = 0; i < data_bytes; ++i) file.push_back(static_cast<uint8_t>(i));
  return file;
}

std::optional<GLVyrPVRLevelList> DecodePvr(const std::vector<uint8_t>& file) {
  return GLVyrPVRTextureLoader::Decode(file.data(), file.size(), "test.pvr");
}

TEST(GLVyrPVRTextureLoader, EightByEightFourBitLevelsRunDownToOneByOne) {
  Header header;
  header.data_size = 4 * 32 + 32;  // one more level's worth than 8×8 has levels
  const auto list = DecodePvr(PvrFile(header, header.data_size));
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->format, static_cast<uint32_t>(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG));
  // The header has room for five levels of 32 bytes, but the list ends once 1×1 is reached.
  ASSERT_EQ(list->levels.size(), 4u);
  const int sizes[] = {8, 4, 2, 1};
  for (std::size_t level = 0; level < 4; ++level) {
    EXPECT_EQ(list->levels[level].size, 32u);
    EXPECT_EQ(list->levels[level].offset, level * 32);
    EXPECT_EQ(list->levels[level].width, sizes[level]);
    EXPECT_EQ(list->levels[level].height, sizes[level]);
  }
  // Offset 33 is the second byte of the 4×4 level; finding 33 there shows that the data starts
  // right after the header.
  EXPECT_EQ(list->data[33], 33);
}

TEST(GLVyrPVRTextureLoader, LevelSizesFollowTheBlockRules) {
  struct Case {
    int width, height;
    bool two_bits;
    std::size_t size;
  };
  // A block is 8 bytes and covers 4×4 pixels at 4 bits or 8×4 at 2 bits, with at least two blocks
  // each way. So 64×4 at 4 bits is 16 by 2 blocks, 256 bytes, although its height fills one row,
  // and 1×1 still takes 2 * 2 * 8 = 32.
  const Case cases[] = {{8, 8, false, 32},         {16, 16, false, 128},       {32, 16, true, 4 * 4 * 8},
                        {16, 16, true, 2 * 4 * 8}, {64, 4, false, 16 * 2 * 8}, {1, 1, true, 32}};
  for (const Case& c : cases) {
    EXPECT_EQ(GLVyrPVRTextureLoader::LevelSize(c.width, c.height, c.two_bits), c.size)
        << c.width << "x" << c.height;
  }
}

TEST(GLVyrPVRTextureLoader, LevelsStopWhereTheDataRunsShort) {
  Header header;
  header.width = header.height = 16;
  header.data_size = 128 + 20;  // the 16×16 level and part of the 8×8 one (32 bytes)
  const auto list = DecodePvr(PvrFile(header, header.data_size));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->levels.size(), 1u);
  EXPECT_EQ(list->levels[0].size, 128u);
}

TEST(GLVyrPVRTextureLoader, RefusesBadHeadersAndDataTheFileDoesNotHold) {
  struct Case {
    const char* label;
    Header header;
    std::size_t data_bytes;
  };
  Header wrong_magic;
  wrong_magic.magic = 0x21525651u;
  Header wrong_format;
  wrong_format.flags = 0x8000u | 13u;
  Header too_long;
  // Claims 4096 bytes where the case below supplies 64.
  too_long.data_size = 4096;
  Header no_level;
  no_level.data_size = 16;
  Header no_size;
  no_size.width = 0;
  no_size.data_size = 32;
  // These two get a size that matches their data and fits one level, so the field under test is
  // the sole reason to refuse them.
  wrong_magic.data_size = wrong_format.data_size = 32;
  const Case cases[] = {{"magic", wrong_magic, 32},
                        {"format", wrong_format, 32},
                        {"data size", too_long, 64},
                        {"no whole level", no_level, 16},
                        {"zero width", no_size, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test_support::VyrLogCapture log;
    EXPECT_FALSE(DecodePvr(PvrFile(c.header, c.data_bytes)).has_value());
    EXPECT_FALSE(log.lines().empty());
  }
  // One byte short of the 52-byte header.
  const std::vector<uint8_t> short_header(51, 0);
  EXPECT_FALSE(DecodePvr(short_header).has_value());
}

}  // namespace
