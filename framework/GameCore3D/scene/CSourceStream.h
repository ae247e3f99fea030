// CSourceStream: a read cursor over a POD file held whole in memory (CPVRTResourceFile), carrying
// the caller's heap id. Reads and skips either take all the bytes asked for or fail without
// moving. Markers are two native-order 32-bit words: a tag and the payload's length.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/GameCore3D/scene/CPVRTResourceFile.h"

class CSourceStream {
 public:
  // Opens `name`; false when the file could not be read whole.
  bool Init(int heap, const char* name);

  bool Read(void* out, uint32_t count);
  bool Skip(uint32_t count);
  // False at the end of the data (fewer than eight bytes left).
  bool ReadMarker(uint32_t& tag, uint32_t& length);
  // `count` elements into a fresh zero-filled array; a count of 0 succeeds with an empty array.
  template <typename T>
  bool ReadAfterAlloc(std::vector<T>& out, uint32_t count) {
    out.clear();
    if (count == 0) return true;
    if (static_cast<uint64_t>(count) * sizeof(T) > Remaining()) return false;
    out.resize(count);
    return Read(out.data(), static_cast<uint32_t>(count * sizeof(T)));
  }

  uint64_t Remaining() const { return file_ ? file_->Size() - position_ : 0; }
  int Heap() const { return heap_; }

 private:
  std::unique_ptr<CPVRTResourceFile> file_;
  std::size_t position_ = 0;
  int heap_ = -1;
};
