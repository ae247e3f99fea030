// VyrHandle: a generation-counted handle into a VyrHandleManager's table; the entry index sits in
// its low index bits.
#pragma once

#include <cstdint>

class VyrHandle {
 public:
  constexpr explicit VyrHandle(uint32_t value = 0) : value_(value) {}

  constexpr uint32_t Value() const { return value_; }

 private:
  uint32_t value_;
};
