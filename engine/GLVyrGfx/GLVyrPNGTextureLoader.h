// GLVyrPNGTextureLoader: PNG textures. Decode turns file bytes into 8-bit pixels without touching
// GL (grey, grey-alpha, RGB, RGBA; palettes become RGB, or RGBA with a transparency chunk; 16-bit
// samples are stripped and 1, 2 or 4-bit ones expanded to 8). LoadTexture decodes, tells the
// texture manager's pixels-loaded hook, and uploads level 0 with rows packed to one byte, building
// the other levels only when asked and the device has framebuffer objects.
//
// Failure: a log line ("GLVyrPNGTextureLoader::LoadTexture(): '%s'" for libpng's errors) and false;
// the record is then unchanged. Threads: the GL context's thread for LoadTexture; Decode anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/GLVyrGfx/GLVyrPNGImage.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrGfx/VyrTexturePlatformRecord.h"

class GLVyrPNGTextureLoader {
 public:
  // Images wider or taller than this are refused before any pixel memory is taken.
  static constexpr uint32_t kMaxDimension = 8192;

  GLVyrPNGTextureLoader() = delete;

  // The decoded image, or nothing (logged) for a file that is not a PNG of a known colour type.
  // `name` only labels log lines.
  static std::optional<GLVyrPNGImage> Decode(const uint8_t* data, std::size_t size, const char* name);
  // Decode for a worker thread: logs nothing, and gives nothing for a file that would have logged
  // an error or a warning, so that a normal load of it reports as usual.
  static std::optional<GLVyrPNGImage> DecodeQuietly(const uint8_t* data, std::size_t size);

  // Reads, decodes and uploads the file (taking the image from the texture manager's prefetch when
  // it has one); fills the record's texture name, width and height.
  static bool LoadTexture(int heap, const VyrFilePath& path, VyrTexturePlatformRecord& record, bool mipmap);
};
