// plat::AudioDecoder: the WAVE and CAF chunk walks and the conversion to 16-bit samples.
#include "platform/audio/AudioDecoder.h"

#include <bit>
#include <cstring>
#include <limits>

namespace plat {

namespace {

// Turns a sound file in memory into 16-bit samples on demand. open picks the container by its
// leading tag, openWave or openCaf walks the chunks, keeping the format until the data chunk turns
// up, and make checks the layout and trims the samples to whole frames. Nothing is converted until
// read, which calls sampleAt for each sample and moves position_ on. In both containers the format
// chunk has to come before the data chunk, or opening fails.
constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;
constexpr uint32_t kCafFlagFloat = 1;
constexpr uint32_t kCafFlagLittleEndian = 2;
constexpr std::size_t kWaveFormatMinimum = 16;
constexpr std::size_t kWaveExtensibleSize = 40;
constexpr std::size_t kCafDescriptionSize = 32;
constexpr std::size_t kCafEditCountSize = 4;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Assembled byte by byte, so neither the host's byte order nor the pointer's alignment matters.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
uint64_t be64(const uint8_t* p) { return (static_cast<uint64_t>(be32(p)) << 32) | be32(p + 4); }
// The array of 5 is four letters and the terminating null, so a literal of another length does not
// compile.
bool tagIs(const uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

// The nullopt converts to the optional each caller returns, which lets a failure set its code and
// leave in one statement.
std::nullopt_t fail(int32_t* status, int32_t code) {
  if (status != nullptr) *status = code;
  return std::nullopt;
}

}  // namespace

AudioDecoder::AudioDecoder(const Format& format, bool unsigned8, std::span<const uint8_t> samples,
                           int64_t expectedFrames)
    : format_(format), unsigned8_(unsigned8), samples_(samples), expectedFrames_(expectedFrames) {}

std::optional<AudioDecoder> AudioDecoder::open(std::span<const uint8_t> file, int32_t* status) {
  if (status != nullptr) *status = kStatusNoError;
  // "WAVE" sits at bytes 8 to 11, hence the 12 bytes required before either tag is compared.
  // openWave relies on the same minimum for its starting offset.
  if (file.size() >= 12 && tagIs(file.data(), "RIFF") && tagIs(file.data() + 8, "WAVE")) {
    return openWave(file, status);
  }
  if (file.size() >= 8 && tagIs(file.data(), "caff")) return openCaf(file, status);
  return fail(status, kStatusUnsupportedFileType);
}

std::optional<AudioDecoder> AudioDecoder::openWave(std::span<const uint8_t> file, int32_t* status) {
  std::optional<Format> format;
  uint32_t bytesPerFrame = 0;
  std::size_t offset = 12;
  // offset never passes file.size(), so this unsigned subtraction cannot wrap: open ensures the
  // first 12 bytes and the check on next covers each later step.
  while (file.size() - offset >= 8) {
    const uint8_t* chunk = file.data() + offset;
    const uint32_t size = le32(chunk + 4);
    const std::size_t bodyOffset = offset + 8;
    const std::size_t present = file.size() - bodyOffset;
    if (tagIs(chunk, "fmt ")) {
      // size is what the chunk claims and present what the file still holds. Both must cover the
      // fields read below, or a short file would be read past its end.
      if (size < kWaveFormatMinimum || present < kWaveFormatMinimum) {
        return fail(status, kStatusUnsupportedFileType);
      }
      const uint8_t* body = chunk + 8;
      uint16_t tag = le16(body);
      if (tag == kWaveFormatExtensible) {
        if (size < kWaveExtensibleSize || present < kWaveExtensibleSize) {
          return fail(status, kStatusUnsupportedFileType);
        }
        tag = le16(body + 24);  // the sub-format GUID starts with the format tag
      }
      if (tag != kWaveFormatPcm) return fail(status, kStatusUnsupportedDataFormat);
      format = Format{static_cast<double>(le32(body + 4)), le16(body + 2), le16(body + 14), false};
      bytesPerFrame = le16(body + 12);
    } else if (tagIs(chunk, "data")) {
      if (!format) return fail(status, kStatusUnsupportedFileType);
      // The span runs to the end of the file, not of the chunk; make limits it by size, which may
      // also exceed what is there.
      return make(*format, true, bytesPerFrame, file.subspan(bodyOffset), size, status);
    }
    // Chunks are padded to an even size.
    const uint64_t next = static_cast<uint64_t>(bodyOffset) + size + (size & 1u);
    // A chunk at offset 12 with size 5 has its body at 20 and gives next = 20 + 5 + 1 = 26. The
    // sum is 64-bit so that a size near the 32-bit limit cannot wrap and send the walk backwards.
    if (next > file.size()) break;
    offset = static_cast<std::size_t>(next);
  }
  return fail(status, kStatusUnsupportedFileType);
}

std::optional<AudioDecoder> AudioDecoder::openCaf(std::span<const uint8_t> file, int32_t* status) {
  std::optional<Format> format;
  uint32_t bytesPerFrame = 0;
  std::size_t offset = 8;  // "caff", version, flags
  while (file.size() - offset >= 12) {
    const uint8_t* chunk = file.data() + offset;
    const uint64_t size = be64(chunk + 4);
    const std::size_t bodyOffset = offset + 12;
    const std::size_t present = file.size() - bodyOffset;
    if (tagIs(chunk, "desc")) {
      if (size < kCafDescriptionSize || present < kCafDescriptionSize) {
        return fail(status, kStatusUnsupportedFileType);
      }
      const uint8_t* body = chunk + 12;
      const uint32_t flags = be32(body + 12);
      // One frame per packet is required because the packet size at offset 16 is then also the
      // frame size, which is how bytesPerFrame is filled below.
      if (!tagIs(body + 8, "lpcm") || (flags & kCafFlagFloat) != 0 || be32(body + 20) != 1) {
        return fail(status, kStatusUnsupportedDataFormat);
      }
      // The sample rate is stored as the bits of a big-endian double, so it is reassembled as an
      // integer and reinterpreted, not converted.
      format = Format{std::bit_cast<double>(be64(body)), be32(body + 24), be32(body + 28),
                      (flags & kCafFlagLittleEndian) == 0};
      bytesPerFrame = be32(body + 16);
    } else if (tagIs(chunk, "data")) {
      if (!format || present < kCafEditCountSize) return fail(status, kStatusUnsupportedFileType);
      // A size of -1 means "up to the end of the file"; the edit count leads the samples.
      const uint64_t declared = size == std::numeric_limits<uint64_t>::max()
                                    ? present - kCafEditCountSize
                                    : (size < kCafEditCountSize ? 0 : size - kCafEditCountSize);
      return make(*format, false, bytesPerFrame, file.subspan(bodyOffset + kCafEditCountSize), declared,
                  status);
    }
    // Compared with the bytes left instead of added to the offset first, since a 64-bit size could
    // overflow the sum. Unlike WAVE, no padding byte is skipped here.
    if (size > file.size() - bodyOffset) break;
    offset = bodyOffset + static_cast<std::size_t>(size);
  }
  return fail(status, kStatusUnsupportedFileType);
}

std::optional<AudioDecoder> AudioDecoder::make(const Format& format, bool unsigned8, uint32_t bytesPerFrame,
                                               std::span<const uint8_t> data, uint64_t declaredBytes,
                                               int32_t* status) {
  // Later code counts on this: bitsPerChannel / 8 is 1 or 2, never zero, and sampleAt has just
  // these two cases.
  if (format.bitsPerChannel != 8 && format.bitsPerChannel != 16) {
    return fail(status, kStatusUnsupportedDataFormat);
  }
  // In 64 bits: a huge channel count must not wrap around to a small frame size.
  if (format.channels == 0 || bytesPerFrame != uint64_t{format.channels} * (format.bitsPerChannel / 8) ||
      !(format.sampleRate >= 1.0 && format.sampleRate <= 1.0e6)) {
    // The rate test is a negated range so that NaN, which a CAF header can hold, is refused too.
    // Past this point bytesPerFrame is nonzero and equals channels times sample bytes, so the
    // divisions below and the 32-bit product in framesPresent hold.
    return fail(status, kStatusUnsupportedFileType);
  }
  // With 4-byte frames, 1000 bytes declared and 602 in the file, expected is 250 and present is
  // 150, so 600 bytes are kept and the partial frame is dropped.
  const uint64_t expected = declaredBytes / bytesPerFrame;
  const uint64_t present = std::min<uint64_t>(expected, data.size() / bytesPerFrame);
  return AudioDecoder(
      format, unsigned8, data.first(static_cast<std::size_t>(present * bytesPerFrame)),
      static_cast<int64_t>(std::min<uint64_t>(expected, std::numeric_limits<int64_t>::max())));
}

int16_t AudioDecoder::sampleAt(std::size_t offset) const {
  const uint8_t* p = samples_.data() + offset;
  if (format_.bitsPerChannel == 8) {
    // WAVE stores 8-bit samples unsigned, CAF signed.
    const int value = unsigned8_ ? static_cast<int8_t>(p[0] ^ 0x80u) : static_cast<int8_t>(p[0]);
    // Scales 8 bits to the 16-bit range: unsigned 0x80 becomes 0, 0xFF becomes 127 * 256 = 32512
    // and 0x00 becomes -32768.
    return static_cast<int16_t>(value * 256);
  }
  if (format_.bigEndian) return static_cast<int16_t>((p[0] << 8) | p[1]);
  return static_cast<int16_t>(le16(p));
}

int32_t AudioDecoder::read(int16_t* out, int64_t frames, int64_t* framesRead) {
  *framesRead = 0;
  if (format_.channels > 2) return kStatusUnsupportedChannelCount;
  const uint32_t bytesPerSample = format_.bitsPerChannel / 8;
  const int64_t available = framesPresent() - position_;
  // A negative request, or one made at the end of the data, decodes nothing and still answers
  // kStatusNoError, so callers detect the end by framesRead.
  const int64_t count = std::max<int64_t>(0, std::min(frames, available));
  // Positions count frames while the loop counts single samples: at frame 100 of a 16-bit stereo
  // file, first is 200 and decoding starts at byte 400.
  const std::size_t first = static_cast<std::size_t>(position_) * format_.channels;
  const std::size_t total = static_cast<std::size_t>(count) * format_.channels;
  for (std::size_t i = 0; i < total; ++i) out[i] = sampleAt((first + i) * bytesPerSample);
  position_ += count;
  *framesRead = count;
  return kStatusNoError;
}

}  // namespace plat
