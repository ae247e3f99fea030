// The "ZDZLHDR0" container: when it compresses, its exact bytes (the stream checked by Python's
// zlib), pass-through of small, empty and unmarked data, data that begins with the header, the
// compression switch, and the refusals of short headers, oversized declarations and streams that do
// not inflate.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "social/services/common/ZDCompressableData.h"

namespace {

// The length matters: 331 is 0x14B, whose bytes 4B 01 are expected in the header below. The cut
// only guards against a longer text; a shorter one is caught by the first assertion of the test
// that checks the header.
const std::string kText331 =
    std::string(
        "The ball left the boot with a whip of spin, curled past the last man of the wall and dipped "
        "under the bar. The keeper never moved. The crowd had time to draw one breath before the net "
        "bulged, and the free kick that had looked too far out became the only goal of the evening. "
        "Practice makes the curve; nerve makes the goal, they say.")
        .substr(0, 331);

ns::Data bytesOf(const std::string& text) { return ns::Data::fromString(text); }

// What Python's zlib makes of the bytes; nothing when it refuses them.
std::optional<std::string> pythonInflate(const ns::Data& stream) {
  auto path = std::filesystem::path(TEST_BINARY_DIR) / "container_stream.bin";
  // The temporary stream closes the file at the end of the statement, so Python reads it complete.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(stream.bytes()), stream.length());
  std::string command =
      "/usr/bin/python3 -c \"import sys, zlib; sys.stdout.buffer.write(zlib.decompress("
      "open(sys.argv[1], 'rb').read()))\" " +
      path.string() + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[512];
  // Appending by count keeps zero bytes in the output. The loop ends when fread returns 0, at the
  // end of the output or on an error.
  for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, read);
  // Releasing the pointer first lets pclose run exactly once while its result can still be read.
  // Python exits with a nonzero status when zlib raises an error, and that becomes no value.
  if (pclose(pipe.release()) != 0) return std::nullopt;
  return output;
}

class ZDCompressableDataTest : public ::testing::Test {
 protected:
  // The switch is static and would carry over into the tests that follow, so it is reset even
  // after a test that failed.
  void TearDown() override { ZDCompressableData::setDisableCompression(false); }
};

TEST_F(ZDCompressableDataTest, ACompressibleTextGetsTheHeaderAndAZlibStream) {
  ASSERT_EQ(kText331.size(), 331u);
  ns::Data serialized = ZDCompressableData::serializedDataFromData(bytesOf(kText331));
  ASSERT_GT(serialized.length(), 12u);
  EXPECT_LT(serialized.length(), 331u);
  // Eight marker bytes are followed by the plain size in four bytes, lowest first: 331 is
  // 0x0000014B, stored as 4B 01 00 00. The explicit length of 12 keeps the two zero bytes in the
  // expected string.
  EXPECT_EQ(std::string(serialized.text(), 0, 12), std::string("ZDZLHDR0\x4B\x01\x00\x00", 12));
  ns::Data stream(serialized.bytes() + 12, serialized.length() - 12);
  EXPECT_EQ(pythonInflate(stream), kText331);
  EXPECT_EQ(ZDCompressableData::uncompressedDataFromSerializedData(serialized), bytesOf(kText331));

  auto object = ZDCompressableData::dataWithSerializedData(serialized);
  ASSERT_TRUE(object);
  // While the object is still compressed, both sizes report the plain length, not the stored one.
  // After uncompress() the uncompressed size is 0, which marks that nothing is left to unpack.
  EXPECT_EQ(object->uncompressedSize(), 331u);
  EXPECT_EQ(object->length(), 331u);
  object->uncompress();
  EXPECT_EQ(object->uncompressedSize(), 0u);
  EXPECT_EQ(object->data(), bytesOf(kText331));
}

TEST_F(ZDCompressableDataTest, DataThatDoesNotGainPassesThrough) {
  // The 13 letters are a run, yet a container needs 12 header bytes and a zlib stream has at least
  // 6 bytes of header and checksum, so it would come out longer than the input.
  const std::string cases[] = {"ABC", "", std::string("ZDZLHDR", 7), "ZDZLHD", "Z", std::string(13, 'x')};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    ns::Data serialized = ZDCompressableData::serializedDataFromData(bytesOf(text));
    EXPECT_EQ(serialized, bytesOf(text));
    EXPECT_EQ(ZDCompressableData::uncompressedDataFromSerializedData(serialized), bytesOf(text));
  }
}

// Only the round trip is required, not how the bytes are stored. The bare marker cannot simply
// pass through, because reading it directly gives no value, as the test of unreadable containers
// shows.
TEST_F(ZDCompressableDataTest, PlainDataThatBeginsWithTheHeaderReadsBack) {
  const std::string header = "ZDZLHDR0";
  const std::string cases[] = {header, header + std::string("\0\x10\x34", 3),
                               header + std::string(4, '\0') + "looks like an empty container",
                               header + "\x4B\x01\x00\x00" + "looks like a stream"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.size());
    ns::Data serialized = ZDCompressableData::serializedDataFromData(bytesOf(text));
    EXPECT_EQ(ZDCompressableData::uncompressedDataFromSerializedData(serialized), bytesOf(text));
  }
}

TEST_F(ZDCompressableDataTest, DisabledCompressionPassesTheHeaderThrough) {
  // Serialized while compression is still on, so there is a real container to read after the
  // switch. The switch then affects both reading and writing.
  ns::Data serialized = ZDCompressableData::serializedDataFromData(bytesOf(kText331));
  ZDCompressableData::setDisableCompression(true);
  EXPECT_EQ(ZDCompressableData::uncompressedDataFromSerializedData(serialized), serialized);
  EXPECT_EQ(ZDCompressableData::serializedDataFromData(bytesOf(kText331)), bytesOf(kText331));
}

TEST_F(ZDCompressableDataTest, UnreadableContainersReadAsNil) {
  ns::Data good = ZDCompressableData::serializedDataFromData(bytesOf(kText331));
  std::string header = "ZDZLHDR0";
  // Builds a container with a declared size of the caller's choice, lowest byte first. For 332,
  // which is 0x14C, the four bytes are 4C 01 00 00.
  auto withSize = [&](std::uint32_t size, const std::string& stream) {
    std::string bytes = header;
    for (int index = 0; index < 4; ++index) bytes += static_cast<char>(size >> (8 * index));
    return bytesOf(bytes + stream);
  };
  // With a string as first argument, 12 is a start position and not a length, so this is
  // everything after the header.
  std::string goodStream(good.text(), 12);
  struct Case {
    const char* what;
    ns::Data serialized;
  };
  // The declared size must match exactly: 330 and 332 are each one off the true 331, and both are
  // refused. The stream in those rows is intact, so only the size can be the reason.
  const Case cases[] = {
      {"header only", bytesOf(header)},
      {"header cut short", bytesOf(header + "\x4B\x01\x00")},
      {"4 GiB declared", withSize(0xFFFFFFFFu, goodStream)},
      {"just above 16 MiB declared", withSize(16u * 1024 * 1024 + 1, goodStream)},
      {"size larger than the stream holds", withSize(332, goodStream)},
      {"size smaller than the stream holds", withSize(330, goodStream)},
      {"not a zlib stream", withSize(331, "definitely not deflate")},
      {"stream cut short", withSize(331, goodStream.substr(0, goodStream.size() / 2))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ZDCompressableData::uncompressedDataFromSerializedData(c.serialized), std::nullopt);
  }
  // The object form refuses the oversized declaration when it is created, before any call to
  // uncompress().
  EXPECT_FALSE(ZDCompressableData::dataWithSerializedData(withSize(0xFFFFFFFFu, goodStream)));
}

// The largest size accepted; one byte more is refused in the test above. The marker is asserted
// first because data passed through unpacked would not exercise the limit.
TEST_F(ZDCompressableDataTest, SixteenMiBIsStillRead) {
  std::string plain(16u * 1024 * 1024, 'k');
  ns::Data serialized = ZDCompressableData::serializedDataFromData(bytesOf(plain));
  ASSERT_EQ(std::string(serialized.text(), 0, 8), "ZDZLHDR0");
  auto read = ZDCompressableData::uncompressedDataFromSerializedData(serialized);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->length(), plain.size());
}

}  // namespace
