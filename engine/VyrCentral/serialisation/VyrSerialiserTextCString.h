// VyrSerialiserTextCString: the text form of a character buffer of fixed size. Writing puts the
// characters up to the terminator (or the buffer's end) on the stream; reading takes everything
// the stream holds and copies at most size - 1 characters into the buffer, always terminated, so a
// long text from a file can never run past the buffer.
//
// Threads: no state besides the buffer size.
#pragma once

#include "engine/VyrCentral/serialisation/VyrSerialiser.h"

class VyrSerialiserTextCString : public VyrSerialiser {
 public:
  // `buffer_size` is the size in bytes of the buffers this serialiser reads into and writes from,
  // terminator included.
  explicit VyrSerialiserTextCString(unsigned long buffer_size) : buffer_size_(buffer_size) {}

  // Fills the buffer at `value` as above. A text that does not fit is cut, logged and reported as
  // a failure; a buffer of size 0 is left alone and fails.
  bool DeSerialise(VyrStream* stream, void* value) override;
  // False for a null buffer or when the stream did not take every character.
  bool Serialise(const void* value, VyrStream* stream) override;
  // The buffer size.
  unsigned long GetResidentSize() override { return buffer_size_; }

 private:
  unsigned long buffer_size_;
};
