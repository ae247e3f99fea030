// Input stream: reading in blocks, decoding with carried-over sequences, failures and trimming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "social/foundation/saxparser/bistream.h"
#include "social/foundation/saxparser/encoding.h"

namespace saxparser {
namespace {

struct Source {
  std::string bytes;
  size_t offset = 0;
  size_t chunk = 0;  // bytes per call at most (0: as asked)
  int finalResult = 1;
};

int ReadSource(uint8_t* buffer, int wanted, int* delivered, void* data) {
  auto* source = static_cast<Source*>(data);
  size_t count = std::min(source->bytes.size() - source->offset, static_cast<size_t>(wanted));
  if (source->chunk > 0) count = std::min(count, source->chunk);
  std::memcpy(buffer, source->bytes.data() + source->offset, count);
  source->offset += count;
  *delivered = static_cast<int>(count);
  return source->offset < source->bytes.size() ? kInputMore : source->finalResult;
}

class BufferedIStreamTest : public testing::Test {
 protected:
  void Open(Source* source, int blockSize, XMLDecoder decoder = nullptr) {
    BufferedIStream_Init(&stream_, blockSize);
    stream_.position = &position_;
    stream_.inputSource = ReadSource;
    stream_.inputData = source;
    stream_.decoder = decoder;
  }
  std::string Available() const {
    return std::string(reinterpret_cast<const char*>(stream_.buf) + stream_.pos,
                       static_cast<size_t>(stream_.bytesAvail - stream_.pos));
  }
  void TearDown() override { BufferedIStream_Free(&stream_); }

  BufferedIStream stream_{};
  XMLReaderPosition position_{};
};

TEST_F(BufferedIStreamTest, PeekReadsBlocksAndCompares) {
  Source source{"<?xml version='1.0'?><a/>"};
  Open(&source, 4);
  EXPECT_EQ(stream_.maxBufSize, 0x7FFFFFFF);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, reinterpret_cast<const uint8_t*>("<?xml"), 5, 0), kStreamOk);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, reinterpret_cast<const uint8_t*>("?"), 1, 1), kStreamOk);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, reinterpret_cast<const uint8_t*>("x"), 1, 0), kStreamEnd);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 1, -1), kStreamBadPosition);
  EXPECT_EQ(stream_.pos, 0);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 25, 0), kStreamOk);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 26, 0), kStreamEnd);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 1, 30), kStreamEnd);
}

TEST_F(BufferedIStreamTest, ShortDeliveriesDoNotLookLikeTheEnd) {
  Source source{"abcdefghij", 0, 3};
  Open(&source, 8);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, reinterpret_cast<const uint8_t*>("abcdefgh"), 8, 0), kStreamOk);
}

TEST_F(BufferedIStreamTest, InputFailureAndBrokenContract) {
  Source failing{"abc", 0, 0, kInputFailure};
  Open(&failing, 8);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 1, 0), kStreamInputFailure);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 1, 0), kStreamInputFailure);
  BufferedIStream_Free(&stream_);
  Open(nullptr, 8);
  stream_.inputSource = [](uint8_t*, int wanted, int* delivered, void*) {
    *delivered = wanted + 1;  // more than asked
    return kInputMore;
  };
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 1, 0), kStreamInputFailure);
}

TEST_F(BufferedIStreamTest, SilentSourceEndsTheInput) {
  Open(nullptr, 8);
  stream_.inputSource = [](uint8_t*, int, int* delivered, void*) {
    *delivered = 0;
    return kInputMore;
  };
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 1, 0), kStreamEnd);
}

TEST_F(BufferedIStreamTest, SequenceCutByABlockWaitsForTheNextOne) {
  Source source{
      "ab\xC3\xA9"
      "cd"};
  Open(&source, 3, Utf8ToUtf8);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 2, 0), kStreamOk);
  EXPECT_EQ(stream_.bytesAvail, 2);
  EXPECT_EQ(stream_.carryOver, 1);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 6, 0), kStreamOk);
  EXPECT_EQ(Available(),
            "ab\xC3\xA9"
            "cd");
}

TEST_F(BufferedIStreamTest, SequenceCutByTheEndIsAnEncodingFailure) {
  Source source{"ab\xC3"};
  Open(&source, 8, Utf8ToUtf8);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 2, 0), kStreamOk);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 3, 0), kStreamEncodingFailure);
}

TEST_F(BufferedIStreamTest, FailureIsReportedWhereTheBadBytesBegin) {
  Source source{"abc\xC0\x80xyz"};
  Open(&source, 16, Utf8ToUtf8);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 3, 0), kStreamOk);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 4, 0), kStreamEncodingFailure);
}

TEST_F(BufferedIStreamTest, Latin1GrowsTheDecodedBuffer) {
  Source source{std::string(100, '\xE9')};
  Open(&source, 64, Latin1ToUtf8);
  ASSERT_EQ(BufferedIStream_Peek(&stream_, nullptr, 200, 0), kStreamOk);
  EXPECT_EQ(Available(), [] {
    std::string twice;
    for (int i = 0; i < 100; ++i) twice += "\xC3\xA9";
    return twice;
  }());
}

TEST_F(BufferedIStreamTest, BlocksSmallerThanASequenceStillGrowTheDecodedBuffer) {
  Source latin1{"\xE9\xE9\xE9"};
  Open(&latin1, 1, Latin1ToUtf8);
  ASSERT_EQ(BufferedIStream_Peek(&stream_, nullptr, 6, 0), kStreamOk);
  EXPECT_EQ(Available(), "\xC3\xA9\xC3\xA9\xC3\xA9");
  BufferedIStream_Free(&stream_);
  Source utf8{"a\xF0\x9F\x98\x80"};
  Open(&utf8, 2, Utf8ToUtf8);
  ASSERT_EQ(BufferedIStream_Peek(&stream_, nullptr, 5, 0), kStreamOk);
  EXPECT_EQ(Available(), "a\xF0\x9F\x98\x80");
}

TEST_F(BufferedIStreamTest, RawBytesAreDecodedOnceTheDecoderIsChosen) {
  Source source{"<?xml?>\xE9\xE9"};
  Open(&source, 64);
  ASSERT_EQ(BufferedIStream_Peek(&stream_, nullptr, 4, 0), kStreamOk);
  stream_.pos = 7;
  stream_.decoder = Latin1ToUtf8;
  ASSERT_EQ(BufferedIStream_EncodeBuffer(&stream_), kStreamOk);
  EXPECT_EQ(stream_.pos, 0);
  EXPECT_EQ(Available(), "\xC3\xA9\xC3\xA9");
}

TEST_F(BufferedIStreamTest, ResetBufDiscardsConsumedBytesAndKeepsTheLineStart) {
  Source source{"one\ntw\xC3\xA9 three"};
  Open(&source, 64);
  ASSERT_EQ(BufferedIStream_Peek(&stream_, nullptr, 10, 0), kStreamOk);
  position_.lineStart = 4;
  stream_.pos = 8;
  EXPECT_EQ(BufferedIStream_ResetBuf(&stream_, 0), kStreamOk);
  EXPECT_EQ(BufferedIStream_ResetBuf(&stream_, 100), kStreamBadPosition);
  EXPECT_EQ(BufferedIStream_ResetBuf(&stream_, 4), kStreamOk);
  EXPECT_EQ(stream_.pos, 4);
  EXPECT_EQ(position_.lineStart, 0);
  EXPECT_EQ(BufferedIStream_ResetBuf(&stream_, 4), kStreamOk);
  EXPECT_EQ(stream_.pos, 0);
  EXPECT_EQ(position_.lineStart, -1);
  EXPECT_EQ(position_.discardedColumns, 3);  // t, w and the two-byte e
  EXPECT_EQ(Available(), " three");
}

TEST_F(BufferedIStreamTest, MaximumBufferSize) {
  Source source{std::string(100, 'x')};
  Open(&source, 16);
  stream_.maxBufSize = 48;
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 48, 0), kStreamOk);
  EXPECT_EQ(BufferedIStream_Peek(&stream_, nullptr, 49, 0), kStreamTooLarge);
}

}  // namespace
}  // namespace saxparser
