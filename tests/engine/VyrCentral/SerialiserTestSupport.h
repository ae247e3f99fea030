// Helpers of the serialiser and streamer suites: memory streams from and to text, and a stream
// that takes only so many bytes.
#pragma once

#include <string>

#include "engine/VyrCore/streams/VyrStreamMemory.h"

namespace serialiser_test {

inline VyrStreamMemory StreamOf(const std::string& text) {
  VyrStreamMemory stream(-1);
  stream.Write(text.data(), text.size());
  stream.Reset();
  return stream;
}

inline std::string TextOf(VyrStreamMemory& stream) {
  return stream.Size() == 0 ? std::string() : std::string(stream.RawBuffer(), stream.Size());
}

// A memory stream that refuses every write once `limit` bytes were written.
class LimitedStream : public VyrStreamMemory {
 public:
  explicit LimitedStream(unsigned long limit) : VyrStreamMemory(-1), limit_(limit) {}
  unsigned long Write(const char* src, unsigned long count) override {
    if (Size() + count > limit_) return 0;
    return VyrStreamMemory::Write(src, count);
  }

 private:
  unsigned long limit_;
};

}  // namespace serialiser_test
