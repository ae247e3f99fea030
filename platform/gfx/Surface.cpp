// Choosing the surface, and reading its default framebuffer back for captures.
#include "gfx/Surface.h"

#include <GLES2/gl2.h>

#include "gfx/EglPbufferSurface.h"
#include "gfx/PngImage.h"
#include "gfx/SdlWindowSurface.h"
#include "plat/Log.h"

namespace plat {

std::unique_ptr<Surface> Surface::create(const SurfaceOptions& options) {
  if (options.headless) return EglPbufferSurface::create(options);
  std::unique_ptr<Surface> window = SdlWindowSurface::create(options);
  if (!window) Log("Surface: no window could be opened on the display");
  return window;
}

bool Surface::capturePng(const std::filesystem::path& file) const {
  if (!isCurrent()) {
    Log("Surface: capture of %s without the surface's context current", file.c_str());
    return false;
  }
  PngImage image;
  image.width = backingWidth();
  image.height = backingHeight();
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  std::vector<uint8_t> bottomUp(image.pixels.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFinish();  // the frame's drawing is complete before its pixels are read
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(&bottomUp[static_cast<std::size_t>(image.height - 1 - y) * row], row, &image.pixels[y * row]);
  }
  return image.write(file);
}

}  // namespace plat
