// Fuzzes the PNG texture decoder (no GL context): any input either gives an image whose pixel
// buffer is exactly width × height × bytes per pixel for its GL format, or nothing.
#include <GLES/gl.h>

#include <cstdint>
#include <cstdlib>

#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto image = GLVyrPNGTextureLoader::Decode(data, size, "fuzz.png");
  if (!image) return 0;
  const int channels = image->format == GL_LUMINANCE         ? 1
                       : image->format == GL_LUMINANCE_ALPHA ? 2
                       : image->format == GL_RGB             ? 3
                                                             : 4;
  if (image->format != GL_RGBA && channels == 4) std::abort();
  if (channels != image->bytes_per_pixel ||
      image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * channels) {
    std::abort();
  }
  return 0;
}
