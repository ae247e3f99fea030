// VyrXMLInputBuffer: block reads, compaction and growth of the scanner's input.
#include "engine/VyrCore/xml/VyrXMLInputBuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps a sliding window over the stream: Peek reads blocks until the wanted byte is buffered,
// Advance just moves begin_, and ReadBlock shifts the unread bytes to the front before appending.
// That shift, or a realloc, can invalidate an address from Current(), so it must be fetched again
// after a Peek that reads. Once at_end_ is set, buffered bytes can still be scanned.
VyrXMLInputBuffer::VyrXMLInputBuffer(VyrStream* stream) : stream_(stream) {
  buffer_ = static_cast<char*>(std::malloc(kBlockSize));
  if (buffer_ == nullptr) {
    Fail("out of dynamic memory in VyrXMLFlexParser_create_buffer()");
    return;
  }
  capacity_ = kBlockSize;
}

VyrXMLInputBuffer::~VyrXMLInputBuffer() { std::free(buffer_); }

void VyrXMLInputBuffer::Fail(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  failed_ = true;
  at_end_ = true;
}

int VyrXMLInputBuffer::Peek(unsigned long offset) {
  while (Buffered() <= offset) {
    if (!ReadBlock()) return -1;
  }
  // The cast keeps byte 0xFF at 255, distinct from the -1 that marks the end.
  return static_cast<unsigned char>(buffer_[begin_ + offset]);
}

void VyrXMLInputBuffer::Advance(unsigned long count) { begin_ += std::min(count, Buffered()); }

bool VyrXMLInputBuffer::ReadBlock() {
  if (at_end_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_, buffer_ + begin_, Buffered());
    end_ -= begin_;
    begin_ = 0;
  }
  // With 100 unread bytes in 8192, 8092 are free, too few for a block, so the capacity becomes
  // 16384.
  if (capacity_ - end_ < kBlockSize) {
    const unsigned long grown_capacity = std::max(capacity_ * 2, end_ + kBlockSize);
    char* grown = static_cast<char*>(std::realloc(buffer_, grown_capacity));
    if (grown == nullptr) {
      Fail("out of dynamic memory in yy_get_next_buffer()");
      return false;
    }
    buffer_ = grown;
    capacity_ = grown_capacity;
  }
  const unsigned long read = std::min(stream_->Read(buffer_ + end_, kBlockSize), kBlockSize);
  if (read == 0) {
    at_end_ = true;
    return false;
  }
  end_ += read;
  return true;
}
