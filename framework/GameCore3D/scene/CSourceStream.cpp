// CSourceStream: see CSourceStream.h.
#include "framework/GameCore3D/scene/CSourceStream.h"

#include <cstring>

// Serves a file from memory through one position that advances only after a comparison with
// Remaining(), which is 0 when Init has failed.
bool CSourceStream::Init(int heap, const char* name) {
  heap_ = heap;
  position_ = 0;
  file_ = std::make_unique<CPVRTResourceFile>(heap, name);
  if (file_->IsOpen()) return true;
  file_.reset();
  return false;
}

bool CSourceStream::Read(void* out, uint32_t count) {
  if (count > Remaining()) return false;
  // A count of 0 succeeds even without a file, so file_ must not be dereferenced then.
  if (count != 0) std::memcpy(out, file_->StringPtr() + position_, count);
  position_ += count;
  return true;
}

bool CSourceStream::Skip(uint32_t count) {
  if (count > Remaining()) return false;
  position_ += count;
  return true;
}

bool CSourceStream::ReadMarker(uint32_t& tag, uint32_t& length) {
  uint32_t words[2];
  if (!Read(words, sizeof(words))) return false;
  tag = words[0];
  length = words[1];
  return true;
}
