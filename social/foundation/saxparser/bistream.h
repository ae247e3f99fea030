// Buffered input stream of the XML parser: pulls the document through the caller's input callback in
// blocks, decodes it to UTF-8 into one growing buffer that the parser trims from the front, and keeps
// the position record (line and line start) that error positions are computed from.
//
// Before a decoder is chosen, bytes are buffered as they arrive (the parser reads the byte-order mark
// and the XML declaration that way); BufferedIStream_EncodeBuffer decodes them once a decoder is set.
// The decoded buffer only ever holds whole UTF-8 sequences: a sequence cut by a block boundary waits as
// carry-over for the next block. A decoding failure is reported once the reader reaches it, so the
// bytes before it stay readable. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>

namespace saxparser {

// Results of the stream functions.
enum BufferedIStreamResult : int {
  kStreamOk = 0,
  kStreamEnd = -1,               // end of input, or a comparing peek that did not match
  kStreamInputFailure = -36,     // the input callback reported a failure or broke its contract
  kStreamEncodingFailure = -37,  // the input is not valid in its encoding
  kStreamBadPosition = -38,      // a position before the buffer's start or beyond its end
  kStreamTooLarge = -39,         // the buffer would exceed its maximum size
  kStreamOutOfMemory = -40,
};

// Why a decoder stopped before taking all of its input.
enum DecoderStopReason : int {
  kDecoderOutputFull = 7,
  kDecoderInputIncomplete = 22,  // the input ends inside a sequence
  kDecoderIllegalSequence = 92,
};

// Results of an input callback; any other value means the input is exhausted (the bytes delivered with
// that call still count).
constexpr int kInputMore = 0;
constexpr int kInputFailure = -36;

// Input callback: writes at most bytesWanted bytes to buffer, stores their count in *bytesDelivered and
// returns kInputMore, kInputFailure or an end-of-input value. A delivery of nothing with kInputMore is
// taken as the end of input, so that a source that never ends cannot stall the parse.
using XMLInputCallback = int (*)(uint8_t* buffer, int bytesWanted, int* bytesDelivered, void* inputData);

struct BufferedIStream;

// Decoder to UTF-8: consumes whole sequences from *input (advancing it and *inputLeft) and writes them
// to *output (advancing it and *outputLeft). Returns 0 when all input was taken, else -1 with the stop
// reason in stream->decoderStop.
using XMLDecoder = int (*)(BufferedIStream* stream, const uint8_t** input, size_t* inputLeft,
                           uint8_t** output, size_t* outputLeft);

// Position record of a stream.
struct XMLReaderPosition {
  int line;               // current line, from 0
  int lineStart;          // offset of the current line's first byte in the decoded buffer; -1 once discarded
  int discardedColumns;   // characters of the current line already discarded from the buffer
  char encodingName[20];  // name of the chosen non-UTF-8 encoding; empty for UTF-8
  int unitSize;           // 2 or 4 while the XML declaration is read in wide units, else 1
  int unitsLowByteFirst;  // 1 when wide units are read low byte first
};

struct BufferedIStream {
  uint8_t* buf;                 // decoded bytes (UTF-8); raw bytes while no decoder is set
  uint8_t* rawBuf;              // 16 bytes of head room for carry-over, then one block; only while decoding
  int bufSize;                  // bytes allocated for buf
  int maxBufSize;               // limit of bufSize
  int blockSize;                // bytes asked of the callback per read
  int bytesAvail;               // bytes in buf
  int pos;                      // offset of the next unread byte in buf
  int eof;                      // the callback's last result; not kInputMore once the input is exhausted
  int err;                      // a failure that ends all further reading, or 0
  int decoderStop;              // the last DecoderStopReason
  int carryOver;                // undecoded bytes kept just before the raw block
  XMLReaderPosition* position;  // not owned; adjusted when bytes are discarded
  void* inputData;              // handed to inputSource
  XMLInputCallback inputSource;
  XMLDecoder decoder;  // null until an encoding is chosen
};

// Empties the record (without freeing: call BufferedIStream_Free first), sets the block size and an
// unlimited maximum buffer size.
void BufferedIStream_Init(BufferedIStream* stream, int blockSize);

// Makes `length` bytes available at the read position plus offset, reading blocks as needed; the read
// position does not move. With `bytes`, answers kStreamOk when they match the buffered ones and
// kStreamEnd when not. Otherwise kStreamOk, kStreamEnd when the input ends first, or a failure.
int BufferedIStream_Peek(BufferedIStream* stream, const uint8_t* bytes, int length, int offset);

// Discards the first count bytes (consumed ones) and moves the read position back by count; the
// position record's line start follows. kStreamBadPosition for a count beyond the bytes available.
int BufferedIStream_ResetBuf(BufferedIStream* stream, int count);

// Decodes, with the decoder just set, the bytes buffered raw so far; consumed bytes are discarded
// first. kStreamOk or a failure.
int BufferedIStream_EncodeBuffer(BufferedIStream* stream);

// Frees both buffers; the record keeps its settings and may read again after BufferedIStream_Init.
void BufferedIStream_Free(BufferedIStream* stream);

}  // namespace saxparser
