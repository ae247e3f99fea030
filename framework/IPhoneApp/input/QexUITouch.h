// QexUITouch: one touch that is down, as the input adapter's table holds it. The view controller
// fills it from the platform's touch reports; the game reads it by index each frame.
#pragma once

#include <cstdint>

struct QexUITouch {
  // Position in the GL view's coordinates after the orientation transform, truncated.
  int32_t x = 0;
  int32_t y = 0;
  // Unique for the run; -1 in a slot that was never used.
  int32_t id = -1;
  // Frames since the game first saw the touch: stored as -1 when added, so it reads 0 in the first
  // tick after it began.
  int32_t frames = 0;
  // Identity of the platform's touch object; compared, never dereferenced.
  const void* touch = nullptr;
};
