// VyrXMLInputBuffer: the XML scanner's view of its input stream. It reads the stream in blocks of
// at most kBlockSize bytes, only when the scanner looks past what is buffered, and keeps every byte
// from the scan position on, so a token may span any number of blocks and the scanner may look
// ahead as far as a rule needs (to the end of the input, for an unterminated comment).
//
// The buffer is malloc'ed and grows with realloc. When memory runs out the buffer prints its
// message ("%s\n" to the error output), reports the end of the input and stays failed.
//
// Threads: one scanner at a time.
#pragma once

#include "engine/VyrCore/streams/VyrStream.h"

class VyrXMLInputBuffer {
 public:
  static constexpr unsigned long kBlockSize = 8192;

  // Reads `stream` from its cursor on; the stream must outlive the buffer.
  explicit VyrXMLInputBuffer(VyrStream* stream);
  ~VyrXMLInputBuffer();
  VyrXMLInputBuffer(const VyrXMLInputBuffer&) = delete;
  VyrXMLInputBuffer& operator=(const VyrXMLInputBuffer&) = delete;

  // The byte `offset` places past the scan position, reading more blocks when needed;
  // -1 when the input ends before it.
  int Peek(unsigned long offset);
  // The bytes buffered from the scan position on: Current()[0 .. Buffered()-1]. Reads nothing.
  const char* Current() const { return buffer_ + begin_; }
  unsigned long Buffered() const { return end_ - begin_; }
  // Moves the scan position past `count` buffered bytes.
  void Advance(unsigned long count);
  // Memory ran out; the input then reads as ended.
  bool HasFailed() const { return failed_; }

 private:
  // Reads the next block behind the buffered bytes, first moving those to the front and growing
  // the buffer so that a whole block fits. False at the end of the input or on failure.
  bool ReadBlock();
  void Fail(const char* message);

  VyrStream* stream_;
  char* buffer_ = nullptr;
  unsigned long capacity_ = 0;
  unsigned long begin_ = 0;  // scan position
  unsigned long end_ = 0;    // end of the buffered bytes
  bool at_end_ = false;
  bool failed_ = false;
};
