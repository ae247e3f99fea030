// GLVyrPVRTextureLoader: PVRTC textures in PVR version 2 files (a 52-byte little-endian header,
// magic "PVR!", pixel format 24 = 2 bpp or 25 = 4 bpp, then the levels from the largest down).
// Decode checks the header and cuts the levels without touching GL: the data size must fit in the
// file, and levels stop at 1×1 or when fewer bytes are left than the next level needs. LoadTexture
// uploads them; a GL error (a device without PVRTC) deletes the texture and fails the load.
//
// Failure: a log line and false. The record's width and height are set once the header is accepted,
// even when the upload then fails. Threads: the GL context's thread for LoadTexture; Decode anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/GLVyrGfx/GLVyrPVRLevelList.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrGfx/VyrTexturePlatformRecord.h"

class GLVyrPVRTextureLoader {
 public:
  static constexpr std::size_t kHeaderSize = 52;
  static constexpr uint32_t kFormat2bpp = 24;
  static constexpr uint32_t kFormat4bpp = 25;

  GLVyrPVRTextureLoader() = delete;

  // The checked levels, or nothing (logged). `name` only labels log lines.
  static std::optional<GLVyrPVRLevelList> Decode(const uint8_t* data, std::size_t size, const char* name);

  // Bytes of one level of that size: blocks down × blocks across × 8.
  static std::size_t LevelSize(int width, int height, bool two_bits_per_pixel);

  static bool LoadTexture(int heap, const VyrFilePath& path, VyrTexturePlatformRecord& record);
};
