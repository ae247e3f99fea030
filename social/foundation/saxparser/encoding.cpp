// Latin-1 and UTF-8 decoders of the input stream.
#include "social/foundation/saxparser/encoding.h"

#include <cstring>

namespace saxparser {

namespace {

// One top bit for each of the eight bytes in a word, so a nonzero AND means at least one byte is
// 0x80 or above, whatever the machine's byte order.
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The result is -1 for every reason; only decoderStop tells a full output from incomplete or
// illegal input.
int Stop(BufferedIStream* stream, int reason) {
  stream->decoderStop = reason;
  return -1;
}

// Copies the leading run of ASCII bytes eight at a time; the common case of markup and English text.
void CopyAsciiWords(const uint8_t*& in, size_t& inLeft, uint8_t*& out, size_t& outLeft) {
  while (inLeft >= 8 && outLeft >= 8) {
    uint64_t word;
    std::memcpy(&word, in, 8);
    // The word is left unconsumed. The caller's loop takes its leading ASCII bytes one at a time
    // until it has passed the byte that is not ASCII.
    if (word & kHighBits) return;
    std::memcpy(out, &word, 8);
    in += 8;
    out += 8;
    inLeft -= 8;
    outLeft -= 8;
  }
}

}  // namespace

// Returns 0 once all input is taken, or -1 after Stop. Either way the caller's pointers and counts
// are moved past what was converted, so a later call can resume there.
int Latin1ToUtf8(BufferedIStream* stream, const uint8_t** input, size_t* inputLeft, uint8_t** output,
                 size_t* outputLeft) {
  const uint8_t* in = *input;
  size_t inLeft = *inputLeft;
  uint8_t* out = *output;
  size_t outLeft = *outputLeft;
  int result = 0;
  while (inLeft > 0) {
    CopyAsciiWords(in, inLeft, out, outLeft);
    // CopyAsciiWords may have used up the input; without this test the next line would read past
    // its end.
    if (inLeft == 0) break;
    const uint8_t byte = *in;
    if (byte < 0x80) {
      if (outLeft < 1) {
        result = Stop(stream, kDecoderOutputFull);
        break;
      }
      *out++ = byte;
      --outLeft;
    } else {
      // Room for both bytes is checked before either is written, so a character is never split.
      // For example 0xE9 becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
      if (outLeft < 2) {
        result = Stop(stream, kDecoderOutputFull);
        break;
      }
      *out++ = static_cast<uint8_t>(0xC0 | (byte >> 6));
      *out++ = static_cast<uint8_t>(0x80 | (byte & 0x3F));
      outLeft -= 2;
    }
    ++in;
    --inLeft;
  }
  *input = in;
  *inputLeft = inLeft;
  *output = out;
  *outputLeft = outLeft;
  return result;
}

int Utf8ToUtf8(BufferedIStream* stream, const uint8_t** input, size_t* inputLeft, uint8_t** output,
               size_t* outputLeft) {
  // Least value of a sequence of each length; below it the form is overlong.
  static constexpr uint32_t kLeastValue[7] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
  const uint8_t* in = *input;
  size_t inLeft = *inputLeft;
  uint8_t* out = *output;
  size_t outLeft = *outputLeft;
  int result = 0;
  while (inLeft > 0) {
    CopyAsciiWords(in, inLeft, out, outLeft);
    if (inLeft == 0) break;
    const uint8_t lead = *in;
    size_t length;
    if (lead < 0x80) {
      length = 1;
    } else if (lead < 0xC0 || lead > 0xFD) {
      result = Stop(stream, kDecoderIllegalSequence);
      break;
    } else {
      // Five and six byte forms pass this structural check; IsIllegalSequence rejects them later
      // by their lead byte.
      length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : lead < 0xFC ? 5 : 6;
    }
    // The partial sequence stays in the input, to be decoded again from its lead byte when more
    // bytes have arrived.
    if (inLeft < length) {
      result = Stop(stream, kDecoderInputIncomplete);
      break;
    }
    if (outLeft < length) {
      result = Stop(stream, kDecoderOutputFull);
      break;
    }
    if (length > 1) {
      // The mask keeps the payload bits of the lead byte. For E2 82 AC it is 0x7F >> 3 = 0x0F,
      // giving 2, then 0x82, then 0x20AC, which is at least 0x800. C0 80 gives 0, below 0x80, and
      // is refused as overlong.
      uint32_t value = lead & (0x7Fu >> length);
      bool wellFormed = true;
      for (size_t i = 1; i < length; ++i) {
        if ((in[i] & 0xC0) != 0x80) {
          wellFormed = false;
          break;
        }
        value = (value << 6) | (in[i] & 0x3Fu);
      }
      if (!wellFormed || value < kLeastValue[length]) {
        result = Stop(stream, kDecoderIllegalSequence);
        break;
      }
    }
    std::memcpy(out, in, length);
    in += length;
    out += length;
    inLeft -= length;
    outLeft -= length;
  }
  *input = in;
  *inputLeft = inLeft;
  *output = out;
  *outputLeft = outLeft;
  return result;
}

}  // namespace saxparser
