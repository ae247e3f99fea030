// Offscreen drawings and their images.
#include "platform/ui/drawing/BitmapContext.h"

#include <cmath>
#include <cstdint>

namespace ui {

BitmapContext::BitmapContext(Size size, double scale, Origin origin)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, static_cast<int>(std::ceil(size.width * scale))),
                                          std::max(1, static_cast<int>(std::ceil(size.height * scale))))),
      cairo_(cairo_create(surface_)),
      context_(std::make_unique<Context>(cairo_)) {
  if (origin == Origin::BottomLeft) {
    // The origin moves to the bottom edge in pixels before y is flipped: with 40 rows at scale 2,
    // user y 0 is the bottom edge and y 20 the top.
    cairo_translate(cairo_, 0, cairo_image_surface_get_height(surface_));
    cairo_scale(cairo_, scale, -scale);
  } else {
    cairo_scale(cairo_, scale, scale);
  }
}

BitmapContext::~BitmapContext() {
  context_.reset();
  cairo_destroy(cairo_);
  cairo_surface_destroy(surface_);
}

ns::Ref<Image> BitmapContext::makeImage() const { return imageFromSurface(surface_, std::string()); }

ns::Ref<Image> imageFromSurface(cairo_surface_t* surface, std::string name) {
  // Pending drawing must reach the memory before it is read directly.
  cairo_surface_flush(surface);
  DecodedImage pixels;
  pixels.width = cairo_image_surface_get_width(surface);
  pixels.height = cairo_image_surface_get_height(surface);
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::uint8_t* out = pixels.rgba.data();
  for (int y = 0; y < pixels.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < pixels.width; ++x, out += 4) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t alpha = pixel >> 24;
      // Undoes the premultiplication, rounding to nearest: channel 64 at alpha 128 gives (16320 +
      // 64) / 128 = 128. Alpha 0 is answered apart, as it cannot divide.
      auto straight = [alpha](std::uint32_t channel) {
        return static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
      };
      out[0] = straight((pixel >> 16) & 0xff);
      out[1] = straight((pixel >> 8) & 0xff);
      out[2] = straight(pixel & 0xff);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return Image::imageWithPixels(std::move(name), std::move(pixels));
}

}  // namespace ui
