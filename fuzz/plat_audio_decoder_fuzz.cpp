// Fuzzes the WAVE and CAF reader with sound files as a bundle or a download could hold them. Besides
// memory errors it checks what the OpenAL manager relies on: an opened file reports a sane format,
// never holds more frames than its header promises, and reads (in uneven steps) exactly the frames
// it holds; files of more than two channels refuse to decode.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/audio/AudioDecoder.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t status = -1;
  std::optional<plat::AudioDecoder> decoder =
      plat::AudioDecoder::open(std::span<const uint8_t>(data, size), &status);
  if (!decoder) {
    Check(status != plat::AudioDecoder::kStatusNoError);
    return 0;
  }
  Check(status == plat::AudioDecoder::kStatusNoError);
  const plat::AudioDecoder::Format& format = decoder->fileFormat();
  Check(format.channels >= 1 && (format.bitsPerChannel == 8 || format.bitsPerChannel == 16));
  Check(format.sampleRate >= 1.0 && format.sampleRate <= 1.0e6);
  Check(decoder->framesPresent() <= decoder->lengthFrames());
  Check(static_cast<uint64_t>(decoder->framesPresent()) * format.channels * (format.bitsPerChannel / 8) <=
        size);

  constexpr int64_t kStep = 37;
  // Room for two channels at most: a header may declare millions, and those files must refuse to
  // decode before writing anything.
  std::vector<int16_t> out(static_cast<std::size_t>(kStep) * std::min<std::size_t>(format.channels, 2));
  int64_t total = 0;
  int64_t read = 0;
  do {
    const int32_t result = decoder->read(out.data(), kStep, &read);
    if (format.channels > 2) {
      Check(result == plat::AudioDecoder::kStatusUnsupportedChannelCount && read == 0);
      return 0;
    }
    Check(result == plat::AudioDecoder::kStatusNoError && read >= 0 && read <= kStep);
    total += read;
  } while (read == kStep);
  Check(total == decoder->framesPresent());
  return 0;
}
