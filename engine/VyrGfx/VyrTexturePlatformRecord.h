// VyrTexturePlatformRecord: what a texture resource knows of its GL texture: the texture name
// (0 = none), its size in pixels and its relative DPI (2.0 for high-resolution files).
#pragma once

#include <cstdint>

struct VyrTexturePlatformRecord {
  uint32_t texture_name = 0;
  int width = 0;
  int height = 0;
  float relative_dpi = 1.0f;
};
