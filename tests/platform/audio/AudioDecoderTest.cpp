// plat::AudioDecoder against sox: sox-made WAVE and CAF files decode to sox's own raw samples; a
// little-endian CAF written here, cut-short files and refused formats.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/AudioDecoder.h"
#include "tests/platform/audio/SoundFixtures.h"

namespace {

using plat::AudioDecoder;
using sound_test::Fixtures;
using sound_test::ReadBytes;

// Expects a decoder still at its start, since the read asks for the full length. Lengths count
// frames, so the buffer holds frames times channels samples. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value.
std::vector<int16_t> DecodeAll(AudioDecoder& decoder) {
  std::vector<int16_t> out(static_cast<std::size_t>(decoder.lengthFrames()) * decoder.fileFormat().channels);
  int64_t read = -1;
  EXPECT_EQ(decoder.read(out.data(), decoder.lengthFrames(), &read), AudioDecoder::kStatusNoError);
  EXPECT_EQ(read, decoder.lengthFrames());
  return out;
}

// One fixture and the format its header should report. The expected samples lie beside it under
// the same name plus ".raw".
struct SoxCase {
  const char* file;
  double rate;
  uint32_t channels;
  uint32_t bits;
};

class SoxDecodeTest : public ::testing::TestWithParam<SoxCase> {};

TEST_P(SoxDecodeTest, DecodesToSoxRawSamples) {
  const SoxCase& c = GetParam();
  const std::vector<uint8_t> file = ReadBytes(Fixtures() / c.file);
  // Starts at -1 so that the check for 0 proves open wrote the status.
  int32_t status = -1;
  std::optional<AudioDecoder> decoder = AudioDecoder::open(file, &status);
  ASSERT_TRUE(decoder) << c.file;
  EXPECT_EQ(status, 0);
  EXPECT_EQ(decoder->fileFormat().sampleRate, c.rate);
  EXPECT_EQ(decoder->fileFormat().channels, c.channels);
  // This is the sample size in the file, not of the output: an 8-bit file reports 8 while its
  // samples are still decoded to int16_t.
  EXPECT_EQ(decoder->fileFormat().bitsPerChannel, c.bits);
  const std::vector<int16_t> expected =
      sound_test::ReadRawSamples(Fixtures() / (std::string(c.file) + ".raw"));
  EXPECT_EQ(DecodeAll(*decoder), expected);
}

// CAF appears here only with 16 bits; SignedEightBitCaf covers the 8-bit kind with a file built in
// memory.
INSTANTIATE_TEST_SUITE_P(
    Files, SoxDecodeTest,
    ::testing::Values(SoxCase{"mono16.wav", 22050, 1, 16}, SoxCase{"stereo16.wav", 22050, 2, 16},
                      SoxCase{"mono8.wav", 11025, 1, 8}, SoxCase{"stereo8.wav", 11025, 2, 8},
                      SoxCase{"mono16.caf", 22050, 1, 16}, SoxCase{"stereo16.caf", 22050, 2, 16}));

// Builds a CAF file: header, desc chunk, a chunk to skip, and the data chunk.
std::vector<uint8_t> MakeCaf(bool littleEndian, uint32_t bits, uint32_t channels,
                             const std::vector<uint8_t>& samples, int64_t declaredDataSize) {
  // The declared size is written as given and never checked against the samples, which lets a test
  // state a wrong or open-ended one. It has to include the 4 bytes of the edit count.
  std::vector<uint8_t> out;
  // Writes the highest byte first, as CAF headers require: put(32, 8) gives seven zero bytes and
  // then 0x20. The samples do not pass through here, so callers supply them in the byte order they
  // declare.
  auto put = [&out](uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("caff");
  put(1, 2);
  put(0, 2);
  tag("desc");
  // The size of the desc body: 8 bytes of rate and six 4-byte fields.
  put(32, 8);
  double rate = 8000.0;
  uint64_t rateBits;
  // Copies the bit pattern of the double; a cast would store the integer 8000 instead.
  std::memcpy(&rateBits, &rate, 8);
  put(rateBits, 8);
  tag("lpcm");
  put(littleEndian ? 2 : 0, 4);
  // Computed in 32 bits, so it can wrap: 0x80000002 * 16 leaves 32, and 32 / 8 gives 4. The
  // overflow case in RefusedFiles depends on this.
  put(channels * bits / 8, 4);
  put(1, 4);
  put(channels, 4);
  put(bits, 4);
  tag("free");
  // An odd size with no padding after it, so a reader that rounds chunk sizes up would miss the
  // data chunk.
  put(3, 8);
  put(0, 3);
  tag("data");
  // A size of -1 becomes eight 0xFF bytes, the CAF mark for data that runs to the end of the file.
  put(static_cast<uint64_t>(declaredDataSize), 8);
  put(0, 4);  // edit count
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

TEST(AudioDecoderTest, LittleEndianCafAndSizeToEndOfFile) {
  // Low byte first: 01 00 is 1, FF 7F is 32767, 00 80 is -32768 and FE FF is -2.
  const std::vector<uint8_t> samples = {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0xFE, 0xFF};
  for (int64_t declared : {int64_t{4 + 8}, int64_t{-1}}) {
    const std::vector<uint8_t> file = MakeCaf(true, 16, 1, samples, declared);
    std::optional<AudioDecoder> decoder = AudioDecoder::open(file);
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->lengthFrames(), 4);
    EXPECT_EQ(DecodeAll(*decoder), (std::vector<int16_t>{1, 32767, -32768, -2}));
  }
}

TEST(AudioDecoderTest, SignedEightBitCaf) {
  // Four sample bytes plus the edit count make 8, for two stereo frames. CAF bytes are signed,
  // unlike those of 8-bit WAVE, and scale by 256: 0x7F is 127 * 256 = 32512, 0xFF is -256.
  const std::vector<uint8_t> file = MakeCaf(false, 8, 2, {0x7F, 0x80, 0x00, 0xFF}, 8);
  std::optional<AudioDecoder> decoder = AudioDecoder::open(file);
  ASSERT_TRUE(decoder);
  EXPECT_EQ(DecodeAll(*decoder), (std::vector<int16_t>{32512, -32768, 0, -256}));
}

TEST(AudioDecoderTest, FileCutShortReadsFewerFramesThanExpected) {
  std::vector<uint8_t> file = ReadBytes(Fixtures() / "mono16.wav");
  const std::size_t cut = 1000;
  file.resize(file.size() - cut);
  std::optional<AudioDecoder> decoder = AudioDecoder::open(file);
  ASSERT_TRUE(decoder);
  // The length comes from the header, so it does not shrink with the file.
  EXPECT_EQ(decoder->lengthFrames(), 11025);
  std::vector<int16_t> out(11025);
  int64_t read = 0;
  EXPECT_EQ(decoder->read(out.data(), 11025, &read), 0);
  // A mono 16-bit frame takes 2 bytes, so 1000 missing bytes cost 500 frames and 10525 remain. The
  // short read still reports status 0; only the count shows it.
  EXPECT_EQ(read, 11025 - static_cast<int64_t>(cut / 2));
  // The position moves on: a second read finds nothing more.
  EXPECT_EQ(decoder->read(out.data(), 10, &read), 0);
  EXPECT_EQ(read, 0);
}

TEST(AudioDecoderTest, MoreThanTwoChannelsOpenButRefuseToDecode) {
  const std::vector<uint8_t> file = ReadBytes(Fixtures() / "three.wav");
  std::optional<AudioDecoder> decoder = AudioDecoder::open(file);
  ASSERT_TRUE(decoder);
  EXPECT_EQ(decoder->fileFormat().channels, 3u);
  // Room for 10 frames of 3 channels. The count starts at -1, so the 0 below shows that read sets
  // it even when it refuses.
  std::vector<int16_t> out(30);
  int64_t read = -1;
  EXPECT_EQ(decoder->read(out.data(), 10, &read), AudioDecoder::kStatusUnsupportedChannelCount);
  EXPECT_EQ(read, 0);
}

TEST(AudioDecoderTest, RefusedFiles) {
  const std::vector<uint8_t> wave = ReadBytes(Fixtures() / "mono16.wav");
  std::vector<uint8_t> floatWave = wave;
  floatWave[20] = 3;  // IEEE float format tag
  std::vector<uint8_t> badAlign = wave;
  badAlign[32] = 7;  // block align that does not match the channels and bits
  std::vector<uint8_t> noEditCount = MakeCaf(false, 16, 1, {}, 4);
  // With no samples, the last 4 bytes are exactly the edit count, leaving a data chunk that
  // declares 4 bytes and has none.
  noEditCount.resize(noEditCount.size() - 4);
  // The two statuses part the cases: a readable container with samples of an unsupported kind
  // gives kStatusUnsupportedDataFormat, while an unknown, truncated or inconsistent one gives
  // kStatusUnsupportedFileType.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t status;
  } cases[] = {
      {"empty", {}, AudioDecoder::kStatusUnsupportedFileType},
      {"ogg", ReadBytes(Fixtures() / "music.ogg"), AudioDecoder::kStatusUnsupportedFileType},
      {"header only", std::vector<uint8_t>(wave.begin(), wave.begin() + 30),
       AudioDecoder::kStatusUnsupportedFileType},
      {"float wave", floatWave, AudioDecoder::kStatusUnsupportedDataFormat},
      {"bad block align", badAlign, AudioDecoder::kStatusUnsupportedFileType},
      {"24-bit caf", MakeCaf(false, 24, 1, {1, 2, 3}, 7), AudioDecoder::kStatusUnsupportedDataFormat},
      {"caf without edit count", noEditCount, AudioDecoder::kStatusUnsupportedFileType},
      // 0x80000002 channels of 2 bytes wrap to a 4-byte frame in 32 bits.
      {"channel count overflow", MakeCaf(false, 16, 0x80000002u, {1, 2, 3, 4}, 8),
       AudioDecoder::kStatusUnsupportedFileType},
  };
  for (const auto& c : cases) {
    // Set anew for each case, so a status left from the one before cannot pass the check.
    int32_t status = -1;
    EXPECT_FALSE(AudioDecoder::open(c.bytes, &status).has_value()) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
  }
}

}  // namespace
