// WindowPicture: the key window as the compositor lays it out, the picture a page is checked
// against. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace page_check {

// The composed window: premultiplied RGBA, top row first, one pixel a point.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The RGBA of the pixel at (x, y), which lies in the picture.
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

}  // namespace page_check
