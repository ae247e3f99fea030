// Decoders: Latin-1 expansion, UTF-8 structure checks and the stop reasons.
#include <gtest/gtest.h>

#include <string>

#include "social/foundation/saxparser/encoding.h"

namespace saxparser {
namespace {

// Runs one decoder at a time over bytes held in memory and checks what it wrote, how much input it
// left and why it stopped. Decode gives the decoder a fresh stream and an output buffer of limited
// room, then packs the outcome into a Decoded. The tests compare that outcome for Latin-1 bytes,
// for well-formed and malformed UTF-8, and for a buffer too small to hold the result.
struct Decoded {
  int result;
  int reason;
  std::string output;
  size_t inputLeft;
};

Decoded Decode(XMLDecoder decoder, const std::string& input, size_t room = 64) {
  BufferedIStream stream{};
  std::string output(room, '\0');
  const auto* in = reinterpret_cast<const uint8_t*>(input.data());
  size_t inLeft = input.size();
  auto* out = reinterpret_cast<uint8_t*>(output.data());
  size_t outLeft = room;
  const int result = decoder(&stream, &in, &inLeft, &out, &outLeft);
  output.resize(room - outLeft);
  // The stop reason is read from the stream only after a failure; a success yields 0, which is why
  // the table below can use 0 for input taken whole.
  return {result, result == 0 ? 0 : stream.decoderStop, output, inLeft};
}

TEST(Encoding, Latin1BecomesUtf8) {
  EXPECT_EQ(Decode(Latin1ToUtf8, "a\xE9z").output, "a\xC3\xA9z");
  EXPECT_EQ(Decode(Latin1ToUtf8, "\x80\xFF").output, "\xC2\x80\xC3\xBF");
  // The letters a and b fill two of the 3 bytes; E9 needs two more and only one is left, so its
  // byte must stay unread.
  const Decoded full = Decode(Latin1ToUtf8, "ab\xE9", 3);
  EXPECT_EQ(full.result, -1);
  EXPECT_EQ(full.reason, kDecoderOutputFull);
  EXPECT_EQ(full.output, "ab");
  EXPECT_EQ(full.inputLeft, 1u);
}

TEST(Encoding, Utf8SequencesAreCheckedAndCopied) {
  struct Case {
    std::string input;
    int reason;  // 0 when all is taken
    std::string output;
  };
  const Case cases[] = {
      {"plain ascii text that is long enough for words", 0, "plain ascii text that is long enough for words"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 0, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"\xF8\x88\x80\x80\x80", 0,
       "\xF8\x88\x80\x80\x80"},                     // structure only; the parser refuses the character
      {"a\xC0\x80", kDecoderIllegalSequence, "a"},  // overlong
      {"\xE0\x80\xAF", kDecoderIllegalSequence, ""},
      {"\xF0\x80\x80\xAF", kDecoderIllegalSequence, ""},
      {"ab\x80", kDecoderIllegalSequence, "ab"},
      {"\xFE", kDecoderIllegalSequence, ""},
      {"\xFF", kDecoderIllegalSequence, ""},
      {"\xC3\x41", kDecoderIllegalSequence, ""},
      {"ok\xE2\x82", kDecoderInputIncomplete, "ok"},
  };
  for (const Case& c : cases) {
    const Decoded decoded = Decode(Utf8ToUtf8, c.input);
    EXPECT_EQ(decoded.reason, c.reason) << c.input;
    EXPECT_EQ(decoded.output, c.output) << c.input;
    EXPECT_EQ(decoded.result, c.reason == 0 ? 0 : -1) << c.input;
  }
  // After the letter two bytes of room remain, too few for the three-byte sequence, which must be
  // left out whole.
  const Decoded full = Decode(Utf8ToUtf8, "a\xE2\x82\xAC", 3);
  EXPECT_EQ(full.reason, kDecoderOutputFull);
  EXPECT_EQ(full.output, "a");
}

}  // namespace
}  // namespace saxparser
