// Images from files and bytes: PNG and JPEG decode to RGBA of the right size; anything else, a
// damaged file or a missing one gives null rather than a crash; pictures beyond the limits (size,
// bytes, scans) and files that never end give null quickly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/ImageDecoder.h"
#include "tests/support/ImageFiles.h"

namespace {

ns::Data dataOf(const std::string& bytes) { return ns::Data::fromString(bytes); }

TEST(UiImage, PngAndJpegDecodeToRgba) {
  ns::Ref<ui::Image> png = ui::Image::imageWithData(dataOf(test_support::pngFile(7, 5, 200)));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->size(), (ui::Size{7, 5}));
  EXPECT_EQ(png->rgba(), test_support::gradientPixels(7, 5, 200));

  ns::Ref<ui::Image> jpeg = ui::Image::imageWithData(dataOf(test_support::jpegFile(16, 9)));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->size(), (ui::Size{16, 9}));
  ASSERT_EQ(jpeg->rgba().size(), 16u * 9 * 4);
  // Lossy: the far corner is near full red and green, and opaque.
  const uint8_t* last = jpeg->rgba().data() + jpeg->rgba().size() - 4;
  EXPECT_GT(last[0], 230);
  EXPECT_GT(last[1], 230);
  EXPECT_EQ(last[3], 255);
}

TEST(UiImage, UnreadableBytesGiveNull) {
  std::string png = test_support::pngFile(8, 8);
  std::string jpeg = test_support::jpegFile(8, 8);
  const std::string cases[] = {
      "",
      "GIF89a....",
      png.substr(0, 40),                           // cut inside the header chunk
      png.substr(0, png.size() - 20),              // cut inside the data
      jpeg.substr(0, 30),                          // cut inside the header
      std::string("\xff\xd8\xff\xe0garbage", 11),  // a start marker and nothing sound
  };
  for (const std::string& bytes : cases) {
    EXPECT_FALSE(ui::Image::imageWithData(dataOf(bytes))) << bytes.size() << " bytes";
  }
}

// The signature and a sound header chunk declaring width x height, with no pixel data after it.
std::string pngHeaderOnly(uint32_t width, uint32_t height) {
  auto bigEndian = [](uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
  };
  std::string chunk = "IHDR" + bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
  uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size()));
  return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + chunk + bigEndian(crc);
}

TEST(UiImage, HugeDeclaredSizesAreRefusedBeforeDecoding) {
  // 60000 x 60000 pixels would ask for 14 GB before the missing data showed.
  EXPECT_FALSE(ui::Image::imageWithData(dataOf(pngHeaderOnly(60000, 60000))));
  EXPECT_FALSE(ui::Image::imageWithData(dataOf(pngHeaderOnly(2, 2)))) << "sound header, no data";
}

TEST(UiImage, PicturesFromOutsideKeepToTheSideAndByteLimits) {
  struct Case {
    std::string bytes;
    bool accepted;
    const char* what;
  } const cases[] = {
      {test_support::pngFile(2048, 1), true, "2048 wide"},
      {test_support::pngFile(2049, 1), false, "2049 wide"},
      {test_support::pngFile(1, 2049), false, "2049 high"},
      {test_support::jpegFile(2049, 8), false, "a JPEG 2049 wide"},
      {std::string("\x89PNG\r\n\x1a\n", 8) + std::string(4 * 1024 * 1024, '\0'), false, "more than 4 MiB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<bool>(ui::Image::imageWithData(dataOf(c.bytes))), c.accepted) << c.what;
  }
}

TEST(UiImage, PngRepresentationDecodesToTheSamePixels) {
  ns::Ref<ui::Image> image = ui::Image::imageWithData(dataOf(test_support::pngFile(9, 4, 77)));
  ASSERT_TRUE(image);
  std::optional<ns::Data> png = image->pngRepresentation();
  ASSERT_TRUE(png.has_value());
  ns::Ref<ui::Image> back = ui::Image::imageWithData(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size(), image->size());
  EXPECT_EQ(back->rgba(), image->rgba());
  EXPECT_FALSE(ui::Image::imageNamed("missing-from-the-bundle.png")->pngRepresentation());
}

TEST(UiImage, StretchableCopiesShareThePixelsAndKeepTheirCaps) {
  ns::Ref<ui::Image> image = ui::Image::imageWithData(dataOf(test_support::pngFile(9, 4)));
  ns::Ref<ui::Image> stretchable = image->stretchableImage(4, -2);
  EXPECT_EQ(stretchable->leftCapWidth(), 4);
  EXPECT_EQ(stretchable->topCapHeight(), 0);
  EXPECT_EQ(&stretchable->rgba(), &image->rgba());
  EXPECT_EQ(image->leftCapWidth(), 0);
}

TEST(UiImage, FilesAreReadAndNamed) {
  std::filesystem::path folder = std::filesystem::path(TEST_BINARY_DIR) / "ui_image_files";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "icon.png", std::ios::binary) << test_support::pngFile(3, 2);
  ns::Ref<ui::Image> image = ui::Image::imageWithContentsOfFile(folder / "icon.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->name(), "icon.png");
  EXPECT_EQ(image->size(), (ui::Size{3, 2}));
  EXPECT_FALSE(ui::Image::imageWithContentsOfFile(folder / "missing.png"));
}

// A picture file is read no further than a picture may be long, and only when it is a regular file:
// a FIFO that never ends and /dev/zero give null at once.
TEST(UiImage, FilesThatNeverEndAreNotRead) {
  std::filesystem::path folder = std::filesystem::path(TEST_BINARY_DIR) / "ui_image_endless";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
  const int writer = ::open((folder / "fifo.png").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  std::ofstream(folder / "long.png", std::ios::binary)
      << test_support::pngFile(3, 2) << std::string(4 * 1024 * 1024, '\0');
  for (const std::filesystem::path& path :
       {folder / "fifo.png", std::filesystem::path("/dev/zero"), folder / "long.png"}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ui::Image::imageWithContentsOfFile(path)) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << path;
  }
  ::close(writer);
}

// A 2048 x 2048 progressive JPEG whose last scan repeats: each scan walks the whole picture again
// (20 kB decoded for seconds, 4 MiB for about an hour). Past the scan limit it is refused, quickly;
// the picture as made, and one within the limit, decode.
TEST(UiImage, ProgressiveJpegsAreRefusedPastTheScanLimit) {
  const std::string progressive = test_support::jpegFile(2048, 2048, test_support::JpegForm::Progressive);
  struct Case {
    int repeats;
    bool accepted;
  };
  for (const Case& c :
       {Case{0, true}, Case{80, true}, Case{91, false}, Case{3000, false}, Case{200000, false}}) {
    const std::string file = test_support::withLastScanRepeated(progressive, c.repeats);
    ASSERT_LE(file.size(), 4u * 1024 * 1024);
    const double start = plat::threadCpuSeconds();
    ns::Ref<ui::Image> image = ui::Image::imageWithData(dataOf(file));
    EXPECT_EQ(static_cast<bool>(image), c.accepted) << c.repeats << " repeats";
    EXPECT_LT(plat::threadCpuSeconds() - start, 2.0) << c.repeats << " repeats";
  }
  // A cancelled decode stops at once, quietly.
  std::atomic<bool> cancelled{true};
  EXPECT_FALSE(ui::decodeImage(dataOf(progressive), &cancelled));
}

// CMYK pictures show (they gave nothing), in their colours; damaged data read past is logged once.
TEST(UiImage, CmykJpegsShowAndWarningsAreLoggedOnce) {
  ns::Ref<ui::Image> image =
      ui::Image::imageWithData(dataOf(test_support::jpegFile(16, 16, test_support::JpegForm::Cmyk)));
  ASSERT_TRUE(image);
  const std::uint8_t* pixel = image->rgba().data() + (8 * 16 + 8) * 4;
  EXPECT_GT(pixel[0], 230);
  EXPECT_LT(pixel[1], 30);
  EXPECT_LT(pixel[2], 30);
  EXPECT_EQ(pixel[3], 255);

  std::string damaged = test_support::jpegFile(64, 64);
  damaged.insert(damaged.size() - 2, std::string(10, '\x55'));  // bytes where a marker belongs
  damaged.insert(damaged.rfind("\xff\xda"), "\x12\x34");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ui::Image::imageWithData(dataOf(damaged)));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("image: JPEG data read past"), std::string::npos) << log;
  EXPECT_EQ(log.find("image: JPEG data read past"), log.rfind("image: JPEG data read past")) << log;
}

}  // namespace
