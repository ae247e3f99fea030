// VyrSerialiserBinCString: the binary form of a character buffer of fixed size: a 16-bit
// little-endian length, then the characters without a terminator. Reading copies at most size - 1
// characters into the buffer and always terminates it, so a length taken from a file can never run
// past the buffer.
//
// Threads: no state besides the buffer size.
#pragma once

#include "engine/VyrCentral/serialisation/VyrSerialiser.h"

class VyrSerialiserBinCString : public VyrSerialiser {
 public:
  // The longest text the 16-bit length can describe.
  static constexpr unsigned long kMaxLength = 0xFFFF;

  // `buffer_size` is the size in bytes of the buffers read into and written from, terminator
  // included.
  explicit VyrSerialiserBinCString(unsigned long buffer_size) : buffer_size_(buffer_size) {}

  // Reads the length and all its characters. False when the stream held fewer, or when the text
  // did not fit the buffer (it is then cut, terminated and logged); a buffer of size 0 is left
  // alone and fails.
  bool DeSerialise(VyrStream* stream, void* value) override;
  // Writes the characters up to the terminator (or the buffer's end). A null buffer is written as
  // length 0 and reported as a failure; so is a text longer than kMaxLength (nothing is written).
  bool Serialise(const void* value, VyrStream* stream) override;
  unsigned long GetResidentSize() override { return buffer_size_; }

 private:
  unsigned long buffer_size_;
};
