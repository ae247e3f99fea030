// Reading, decoding and trimming of BufferedIStream.
#include "social/foundation/saxparser/bistream.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace saxparser {

namespace {

constexpr int kHeadRoom = 16;  // room before the raw block for carried-over bytes (at most 5)

// Counts the UTF-8 characters (lead bytes) in [begin, end).
int CountCharacters(const uint8_t* begin, const uint8_t* end) {
  int count = 0;
  for (; begin < end; ++begin) count += (*begin & 0xC0) != 0x80;
  return count;
}

// Grows the decoded buffer so that `extra` more bytes fit after the available ones. The new size is a
// multiple of the block size and at least half as large again as before, so a long token is not copied
// on every block.
int Reserve(BufferedIStream* stream, long long extra) {
  const long long wanted = static_cast<long long>(stream->bytesAvail) + extra;
  if (wanted <= stream->bufSize && stream->buf != nullptr) return kStreamOk;
  if (wanted > stream->maxBufSize) return kStreamTooLarge;
  long long size = stream->buf == nullptr ? 2LL * stream->blockSize : stream->bufSize + stream->bufSize / 2;
  if (size < wanted) size = wanted;
  size = (size + stream->blockSize - 1) / stream->blockSize * stream->blockSize;
  if (size > stream->maxBufSize) size = stream->maxBufSize;
  auto* grown = static_cast<uint8_t*>(std::realloc(stream->buf, static_cast<size_t>(size)));
  if (grown == nullptr) return kStreamOutOfMemory;
  stream->buf = grown;
  stream->bufSize = static_cast<int>(size);
  return kStreamOk;
}

int Fail(BufferedIStream* stream, int error) {
  stream->err = error;
  return error;
}

// Decodes input (which starts at the carried-over bytes) and appends the result. A sequence cut at the
// end is carried over while more input may follow. An encoding failure is latched in err, so the bytes
// decoded before it stay readable. Returns kStreamOk or a failure that allows no further reading.
int DecodeAppend(BufferedIStream* stream, const uint8_t* input, size_t inputLength) {
  stream->carryOver = 0;
  if (static_cast<long long>(stream->bufSize) - stream->bytesAvail < static_cast<long long>(inputLength)) {
    const int grown = Reserve(stream, inputLength > static_cast<size_t>(stream->blockSize)
                                          ? 2LL * stream->blockSize
                                          : static_cast<long long>(stream->blockSize));
    if (grown != kStreamOk) return Fail(stream, grown);
  }
  const uint8_t* in = input;
  size_t inLeft = inputLength;
  while (inLeft > 0) {
    uint8_t* out = stream->buf + stream->bytesAvail;
    size_t outLeft = static_cast<size_t>(stream->bufSize - stream->bytesAvail);
    const int result = stream->decoder(stream, &in, &inLeft, &out, &outLeft);
    stream->bytesAvail = static_cast<int>(out - stream->buf);
    if (result == 0) break;
    if (stream->decoderStop == kDecoderOutputFull) {
      // Beyond the room left, which was too small for the next sequence even when a block is smaller.
      const int grown = Reserve(stream, static_cast<long long>(outLeft) + stream->blockSize);
      if (grown != kStreamOk) return Fail(stream, grown);
    } else if (stream->decoderStop == kDecoderInputIncomplete && stream->eof == kInputMore) {
      std::memmove(stream->rawBuf + kHeadRoom - inLeft, in, inLeft);
      stream->carryOver = static_cast<int>(inLeft);
      break;
    } else {
      stream->err = kStreamEncodingFailure;
      break;
    }
  }
  return kStreamOk;
}

int EnsureRawBuffer(BufferedIStream* stream) {
  if (stream->rawBuf != nullptr) return kStreamOk;
  stream->rawBuf = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(stream->blockSize) + kHeadRoom));
  return stream->rawBuf != nullptr ? kStreamOk : Fail(stream, kStreamOutOfMemory);
}

// Asks the callback for one block and appends it, decoded when a decoder is set.
int ReadBlock(BufferedIStream* stream) {
  uint8_t* target;
  if (stream->decoder == nullptr) {
    const int grown = Reserve(stream, stream->blockSize);
    if (grown != kStreamOk) return Fail(stream, grown);
    target = stream->buf + stream->bytesAvail;
  } else {
    const int made = EnsureRawBuffer(stream);
    if (made != kStreamOk) return made;
    target = stream->rawBuf + kHeadRoom;
  }
  int delivered = 0;
  const int result = stream->inputSource(target, stream->blockSize, &delivered, stream->inputData);
  if (result == kInputFailure || delivered < 0 || delivered > stream->blockSize) {
    stream->eof = kInputFailure;
    return Fail(stream, kStreamInputFailure);
  }
  stream->eof = (result == kInputMore && delivered == 0) ? 1 : result;
  if (stream->decoder == nullptr) {
    stream->bytesAvail += delivered;
    return kStreamOk;
  }
  const size_t carried = static_cast<size_t>(stream->carryOver);
  if (delivered == 0 && carried == 0) return kStreamOk;
  return DecodeAppend(stream, target - carried, carried + static_cast<size_t>(delivered));
}

}  // namespace

void BufferedIStream_Init(BufferedIStream* stream, int blockSize) {
  std::memset(stream, 0, sizeof *stream);
  stream->blockSize = blockSize > 0 ? blockSize : 1;
  stream->maxBufSize = INT_MAX;
}

int BufferedIStream_Peek(BufferedIStream* stream, const uint8_t* bytes, int length, int offset) {
  const long long start = static_cast<long long>(stream->pos) + offset;
  if (start < 0 || length < 0) return kStreamBadPosition;
  const long long end = start + length;
  while (stream->buf == nullptr || stream->bytesAvail < end) {
    if (stream->err != 0) return stream->err;
    if (stream->eof != kInputMore) {
      // Undecodable bytes left at the end of input are an encoding failure, not a short document.
      return stream->carryOver > 0 ? kStreamEncodingFailure : kStreamEnd;
    }
    if (end > stream->maxBufSize) return kStreamTooLarge;
    const int read = ReadBlock(stream);
    if (read != kStreamOk) return read;
  }
  if (bytes == nullptr) return kStreamOk;
  const uint8_t* at = stream->buf + start;
  if (length == 1) return *at == *bytes ? kStreamOk : kStreamEnd;
  return std::memcmp(at, bytes, static_cast<size_t>(length)) == 0 ? kStreamOk : kStreamEnd;
}

int BufferedIStream_ResetBuf(BufferedIStream* stream, int count) {
  if (count == 0) return kStreamOk;
  if (count < 0 || count > stream->bytesAvail) return kStreamBadPosition;
  if (XMLReaderPosition* position = stream->position) {
    if (position->lineStart >= count) {
      position->lineStart -= count;
    } else {
      const int from = position->lineStart < 0 ? 0 : position->lineStart;
      position->discardedColumns += CountCharacters(stream->buf + from, stream->buf + count);
      position->lineStart = -1;
    }
  }
  const int remaining = stream->bytesAvail - count;
  std::memmove(stream->buf, stream->buf + count, static_cast<size_t>(remaining));
  stream->bytesAvail = remaining;
  stream->pos = stream->pos > count ? stream->pos - count : 0;
  // Give back memory only when a long token made the buffer much larger than the steady state needs.
  const long long steady = remaining > 2LL * stream->blockSize ? remaining : 2LL * stream->blockSize;
  const long long rounded = (steady + stream->blockSize - 1) / stream->blockSize * stream->blockSize;
  if (stream->bufSize > 8 * rounded) {
    auto* shrunk = static_cast<uint8_t*>(std::realloc(stream->buf, static_cast<size_t>(rounded)));
    if (shrunk != nullptr) {
      stream->buf = shrunk;
      stream->bufSize = static_cast<int>(rounded);
    }
  }
  return kStreamOk;
}

int BufferedIStream_EncodeBuffer(BufferedIStream* stream) {
  if (stream->decoder == nullptr) return kStreamOk;
  const int discarded = BufferedIStream_ResetBuf(stream, stream->pos);
  if (discarded != kStreamOk) return discarded;
  const int buffered = stream->bytesAvail;
  const int rawSize = (buffered > stream->blockSize ? buffered : stream->blockSize) + kHeadRoom;
  std::free(stream->rawBuf);
  stream->rawBuf = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(rawSize)));
  if (stream->rawBuf == nullptr) return Fail(stream, kStreamOutOfMemory);
  if (buffered > 0) std::memcpy(stream->rawBuf + kHeadRoom, stream->buf, static_cast<size_t>(buffered));
  stream->bytesAvail = 0;
  stream->carryOver = 0;
  if (buffered > 0) {
    const int decoded = DecodeAppend(stream, stream->rawBuf + kHeadRoom, static_cast<size_t>(buffered));
    if (decoded != kStreamOk) return decoded;
  }
  if (rawSize > stream->blockSize + kHeadRoom) {
    // Carried-over bytes sit in the head room, which the shrink keeps.
    auto* shrunk = static_cast<uint8_t*>(
        std::realloc(stream->rawBuf, static_cast<size_t>(stream->blockSize) + kHeadRoom));
    if (shrunk != nullptr) stream->rawBuf = shrunk;
  }
  return kStreamOk;
}

void BufferedIStream_Free(BufferedIStream* stream) {
  std::free(stream->buf);
  std::free(stream->rawBuf);
  stream->buf = nullptr;
  stream->rawBuf = nullptr;
  stream->bufSize = 0;
  stream->bytesAvail = 0;
  stream->pos = 0;
  stream->carryOver = 0;
}

}  // namespace saxparser
