// Choosing the surface, and reading its default framebuffer back for captures.
#include "platform/gfx/Surface.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "platform/gfx/EglPbufferSurface.h"
#include "platform/gfx/PngImage.h"
#include "platform/gfx/SdlWindowSurface.h"
#include "platform/plat/system/Log.h"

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
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFinish();  // the frame's drawing is complete before its pixels are read
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL reads the bottom row first: turned over in place, with no second frame-sized buffer.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  }
  return image.write(file);
}

}  // namespace plat
