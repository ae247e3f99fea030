// CxdsBuffer: the byte buffer between the data-stream library and the host's stream. A reading
// buffer pulls bytes from the host on demand and serves little-endian values, tags and text
// look-ahead from them; a writing buffer collects output and hands it to the host when full or
// flushed, and can patch a value written earlier (a record's length).
//
// Reading counts every byte consumed (Consumed), so callers can check nested lengths. Values that
// run past the end of the data read as -1 (or fail); nothing is ever read past what the host
// delivered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/VyrCore/strings/VyrString.h"

class CxdsHost;

class CxdsBuffer {
 public:
  static constexpr std::size_t kReadCapacity = 65536;
  static constexpr std::size_t kWriteCapacity = 512;

  // A buffer over `host`'s input (reading) or output (writing), holding `capacity` bytes at first
  // (0: kReadCapacity or kWriteCapacity).
  CxdsBuffer(CxdsHost& host, bool reading, std::size_t capacity = 0);

  // Reading. Fill makes at least `count` bytes available unless the input ends first; it returns
  // whether they are there.
  bool Fill(std::size_t count);
  // Copies `count` bytes; false (with an unknown number consumed) when the data ran out.
  bool Read(void* destination, std::size_t count);
  // -1 when the data ran out.
  int ReadByte();
  long ReadU16();
  int64_t ReadU32();
  // A value of width 1, 2 or 4; -1 for another width or when the data ran out.
  int64_t ReadValue(unsigned width);
  // A uint8 length and that many bytes; false when the data ran out.
  bool ReadTag(VyrString& tag);
  bool Skip(std::size_t count);
  // Byte `index` ahead of the current position without consuming it; -1 past the end.
  int Peek(std::size_t index);
  // Offset of `text` ahead of the current position, searching at most `limit` bytes; -1 when absent.
  long FindAhead(const char* text, std::size_t limit);
  // Whether the bytes at the current position are `text` (nothing consumed).
  bool Matches(const char* text);
  // Skips white space (saxparser::IsWhiteSpace).
  void SkipWhiteSpace();
  // Bytes consumed since the buffer was made.
  uint64_t Consumed() const { return consumed_; }

  // Writing. Widths other than 1, 2 or 4 fail.
  bool WriteValue(uint64_t value, unsigned width);
  bool Write(const void* data, std::size_t count);
  // A uint8 length and the text; false for texts longer than 255 bytes.
  bool WriteTag(const char* text);
  // Bytes written since the buffer was made.
  uint64_t Written() const { return written_; }
  // Overwrites the `width`-byte value written at offset `position` (as counted by Written).
  bool WriteValueAt(uint64_t position, uint64_t value, unsigned width);
  bool Flush();

 private:
  // Grows the block so `count` bytes fit; reports "Alloc failed in CxdsBuffer::ExpandToFit".
  bool ExpandToFit(std::size_t count);

  CxdsHost& host_;
  std::unique_ptr<uint8_t[]> block_;  // bytes are only ever read after they were filled or written
  std::size_t capacity_;
  std::size_t position_ = 0;   // reading: next byte to serve
  std::size_t available_ = 0;  // reading: bytes held from position_ on; writing: bytes held
  bool input_ended_ = false;
  uint64_t consumed_ = 0;
  uint64_t written_ = 0;  // writing: bytes handed to the host plus bytes held
};
