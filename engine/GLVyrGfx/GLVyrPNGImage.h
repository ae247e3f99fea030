// GLVyrPNGImage: a PNG decoded for upload: 8-bit samples, rows top first, tightly packed (row
// stride = width × bytes per pixel), with the GL format that matches its channels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/GLVyrGfx/GLVyrPixelAllocator.h"

struct GLVyrPNGImage {
  uint32_t format = 0;  // GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB or GL_RGBA
  int width = 0;
  int height = 0;
  int bytes_per_pixel = 0;
  std::vector<uint8_t, GLVyrPixelAllocator<uint8_t>> pixels;
};
