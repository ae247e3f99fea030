// ui::BitmapContext: an offscreen drawing of a given size that ends as an image (the platform's
// image contexts and bitmap contexts). An image context's user space has its origin at the top-left
// with y down, a bitmap context's at the bottom-left with y up, as the platform gives each; both
// are `scale` pixels a point and start transparent.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Geometry.h"

namespace ui {

class BitmapContext {
 public:
  enum class Origin { TopLeft, BottomLeft };

  BitmapContext(Size size, double scale, Origin origin);
  ~BitmapContext();
  BitmapContext(const BitmapContext&) = delete;
  BitmapContext& operator=(const BitmapContext&) = delete;

  Context& context() { return *context_; }
  // The drawing so far, as an image of the size in pixels.
  ns::Ref<Image> makeImage() const;

 private:
  cairo_surface_t* surface_;
  cairo_t* cairo_;
  std::unique_ptr<Context> context_;
};

// The premultiplied ARGB surface as an image (straight RGBA).
ns::Ref<Image> imageFromSurface(cairo_surface_t* surface, std::string name);

}  // namespace ui
