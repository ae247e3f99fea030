// GLVyrPVRLevelList: a PVR version 2 file checked and cut into the levels the loader uploads: the
// compressed data, and per level its offset into the data, byte count and size in pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GLVyrPVRLevel {
  std::size_t offset = 0;
  std::size_t size = 0;
  int width = 0;
  int height = 0;
};

struct GLVyrPVRLevelList {
  uint32_t format = 0;  // GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG or GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG
  int width = 0;
  int height = 0;
  std::vector<uint8_t> data;
  std::vector<GLVyrPVRLevel> levels;
};
