// plat::AudioDecoder: reads a sound file held in memory (the platform's audio-file and conversion
// services) and decodes it to interleaved signed 16-bit samples in native byte order.
//
// Containers: RIFF WAVE with integer PCM (format 1, or the extensible format with the PCM
// sub-format), 8-bit unsigned or 16-bit little-endian; CAF with linear integer PCM, 8-bit or 16-bit,
// big- or little-endian. Anything else is refused at open with a status code. Files of more than two
// channels open (so their format can be read) but refuse to decode.
//
// The header's data size gives the frames expected; a file cut short decodes the frames present and
// reports fewer read. The decoder keeps a view of the caller's bytes, which must outlive it.
// Threads: one decoder is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/audio/FourCharCode.h"

namespace plat {

class AudioDecoder {
 public:
  static constexpr int32_t kStatusNoError = 0;
  // Not a WAVE or CAF file, or a damaged header.
  static constexpr int32_t kStatusUnsupportedFileType = FourCharCode("typ?");
  // A container we read, holding samples we do not decode (compressed, float, 24-bit, ...).
  static constexpr int32_t kStatusUnsupportedDataFormat = FourCharCode("fmt?");
  // More than two channels: decoding to mono or stereo is refused.
  static constexpr int32_t kStatusUnsupportedChannelCount = FourCharCode("!chn");

  struct Format {
    double sampleRate = 0.0;
    uint32_t channels = 0;
    uint32_t bitsPerChannel = 0;
    bool bigEndian = false;
  };

  // Parses the container. On failure answers nothing and sets *status (when given) to its code.
  static std::optional<AudioDecoder> open(std::span<const uint8_t> file, int32_t* status = nullptr);

  const Format& fileFormat() const { return format_; }
  // Frames the header promises.
  int64_t lengthFrames() const { return expectedFrames_; }
  // Frames the file actually holds (fewer than promised when it was cut short): the most a read
  // can give, so the size to allocate for one.
  int64_t framesPresent() const {
    return static_cast<int64_t>(samples_.size() / ((format_.bitsPerChannel / 8) * format_.channels));
  }

  // Decodes up to `frames` frames from the current position into `out` (frames times channels
  // samples). Sets *framesRead to the frames decoded, fewer when the data ends. Answers
  // kStatusUnsupportedChannelCount (nothing read) for more than two channels.
  int32_t read(int16_t* out, int64_t frames, int64_t* framesRead);

 private:
  AudioDecoder(const Format& format, bool unsigned8, std::span<const uint8_t> samples,
               int64_t expectedFrames);

  static std::optional<AudioDecoder> openWave(std::span<const uint8_t> file, int32_t* status);
  static std::optional<AudioDecoder> openCaf(std::span<const uint8_t> file, int32_t* status);
  // Checks the sample layout shared by both containers and builds the decoder. `unsigned8`: 8-bit
  // samples are stored unsigned (WAVE) rather than signed (CAF).
  static std::optional<AudioDecoder> make(const Format& format, bool unsigned8, uint32_t bytesPerFrame,
                                          std::span<const uint8_t> data, uint64_t declaredBytes,
                                          int32_t* status);
  int16_t sampleAt(std::size_t offset) const;

  Format format_;
  bool unsigned8_ = false;
  std::span<const uint8_t> samples_;  // whole frames present in the file
  int64_t expectedFrames_ = 0;
  int64_t position_ = 0;  // in frames
};

}  // namespace plat
