// Length framing and hello frames of the loopback match stream: split and joined reads, limits,
// and hellos that must be refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gk/FrameDecoder.h"
#include "platform/gk/HelloFrame.h"

namespace {

// Feeds the decoder streams made by its own encoder, or by hand where a broken one is needed, and
// checks what next() yields and when the stream counts as failed. The hello test spoils a valid
// greeting in one place at a time. The helper here dereferences the encoder's optional, so its
// payload must stay within kMaxFrameLength.
std::vector<uint8_t> Frame(const std::string& payload) {
  return *gk::FrameDecoder::encode(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
}

TEST(FrameDecoderTest, ReassemblesFramesWhateverTheChunking) {
  std::vector<uint8_t> stream;
  for (const std::string& payload : {std::string("first"), std::string(), std::string(3000, 'x')}) {
    std::vector<uint8_t> frame = Frame(payload);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  // With a 4-byte length before each payload the stream is 9 + 4 + 3004 = 3017 bytes. In chunks of
  // 7, the first read stops inside "first" and the second completes both "first" and the empty
  // frame, so next() is called in a loop after each append.
  for (size_t chunk : {size_t{1}, size_t{3}, size_t{4}, size_t{7}, stream.size()}) {
    gk::FrameDecoder decoder;
    std::vector<std::string> payloads;
    for (size_t offset = 0; offset < stream.size(); offset += chunk) {
      ASSERT_TRUE(decoder.append(stream.data() + offset, std::min(chunk, stream.size() - offset)));
      while (auto payload = decoder.next()) payloads.push_back(payload->text());
    }
    EXPECT_EQ(payloads, (std::vector<std::string>{"first", "", std::string(3000, 'x')})) << "chunk " << chunk;
  }
}

TEST(FrameDecoderTest, OversizedLengthBreaksTheStreamForGood) {
  // The length alone must decide here, since there is no payload to read.
  EXPECT_FALSE(gk::FrameDecoder::encode(nullptr, gk::FrameDecoder::kMaxFrameLength + 1));
  const uint8_t tooLong[] = {0x01, 0x00, 0x01, 0x00, 'a'};  // 65537
  gk::FrameDecoder decoder;
  decoder.append(tooLong, sizeof tooLong);
  EXPECT_FALSE(decoder.next());
  EXPECT_TRUE(decoder.failed());
  std::vector<uint8_t> good = Frame("ok");
  EXPECT_FALSE(decoder.append(good.data(), good.size()));
  EXPECT_FALSE(decoder.next());
}

TEST(FrameDecoderTest, BytesLeftUndrainedPastTheCapBreakTheStream) {
  const std::vector<uint8_t> frame = Frame(std::string(1000, 'h'));
  gk::FrameDecoder drained;
  // Four times the cap passes through, but only one 1004-byte frame waits at a time: the cap
  // counts bytes not yet taken, not the total.
  for (size_t appended = 0; appended < 4 * gk::FrameDecoder::kMaxBufferedBytes; appended += frame.size()) {
    ASSERT_TRUE(drained.append(frame.data(), frame.size()));
    ASSERT_TRUE(drained.next());
  }

  gk::FrameDecoder piling;
  size_t buffered = 0;
  while (piling.append(frame.data(), frame.size())) {
    buffered += frame.size();
    ASSERT_LE(buffered, gk::FrameDecoder::kMaxBufferedBytes);
  }
  // The refused append is the first that would have gone over the cap.
  EXPECT_GT(buffered + frame.size(), gk::FrameDecoder::kMaxBufferedBytes);
  EXPECT_TRUE(piling.failed());
  EXPECT_FALSE(piling.next());  // nothing more comes out of a broken stream
}

TEST(HelloFrameTest, RoundTripsAndRefusesAnythingElse) {
  const gk::Player player{"G:42", "Kicker \xC3\xA9"};
  std::vector<uint8_t> hello = gk::HelloFrame::encode(player);
  EXPECT_EQ(gk::HelloFrame::decode(ns::Data(hello)), player);

  // The last entry encodes without complaint; it is decode that rejects the empty identifier.
  std::vector<std::vector<uint8_t>> refused = {
      {},
      std::vector<uint8_t>(hello.begin(), hello.end() - 1),  // truncated alias
      [&] {
        auto bytes = hello;
        bytes.push_back(0);
        return bytes;
      }(),  // trailing byte
      [&] {
        auto bytes = hello;
        bytes[0] = 'X';
        return bytes;
      }(),  // magic
      [&] {
        auto bytes = hello;
        bytes[4] = 2;
        return bytes;
      }(),  // version
      gk::HelloFrame::encode(gk::Player{"", "nobody"}),
  };
  for (const std::vector<uint8_t>& bytes : refused) EXPECT_FALSE(gk::HelloFrame::decode(ns::Data(bytes)));
}

}  // namespace
