// ui::Image: an image (the platform's image object): its name, and for images read from the bundle,
// a file or bytes, the decoded pixels (PNG or JPEG, as RGBA) and the size. An image may carry
// stretch caps: drawn into a larger rectangle, the left cap's columns and the top cap's rows keep
// their size, as do the columns right of the one after the left cap (right cap = width - left - 1)
// and the rows below the one after the top cap; that middle column and row stretch. A cap of 0
// stretches the whole axis. Images are immutable; the stretchable form is a new image sharing the
// pixels. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/DecodedImage.h"
#include "platform/ui/views/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class Context;

// Posted to the default notification centre when the system runs short of memory; holders of
// caches empty them.
inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

class Image : public ns::Object {
 public:
  // The image of that file name in the bundle root. A name the bundle lacks (or cannot decode) is
  // logged and still gives an image of that name, without pixels, which draws nothing.
  static ns::Ref<Image> imageNamed(std::string name);
  // The image in the file, named after the file's name; null (with a log line) when the file cannot
  // be read or is neither a readable PNG nor JPEG.
  static ns::Ref<Image> imageWithContentsOfFile(const std::filesystem::path& path);
  // The image in the bytes (PNG or JPEG); null when they hold neither or exceed the limits.
  static ns::Ref<Image> imageWithData(const ns::Data& bytes);
  // An image of the given pixels (a picture the player made or chose).
  static ns::Ref<Image> imageWithPixels(std::string name, DecodedImage pixels);

  const std::string& name() const { return name_; }
  // In pixels (an image point is a pixel); zero without pixels.
  Size size() const;
  bool hasPixels() const { return pixels_ != nullptr && pixels_->width > 0; }
  // RGBA rows, top to bottom; empty without pixels.
  const std::vector<std::uint8_t>& rgba() const;
  // The image as JPEG bytes at the quality (0.0 to 1.0); nothing without pixels or on error.
  std::optional<ns::Data> jpegRepresentation(double compressionQuality) const;
  // The image as PNG bytes; nothing without pixels or on error.
  std::optional<ns::Data> pngRepresentation() const;

  // The same pixels with stretch caps (negative caps count as 0).
  ns::Ref<Image> stretchableImage(int leftCapWidth, int topCapHeight) const;
  int leftCapWidth() const { return leftCap_; }
  int topCapHeight() const { return topCap_; }

  // Drawn upright: stretched into the rectangle (by the caps when it has any), at a point at its own
  // size, or tiled from the rectangle's top-left corner. The context's alpha applies, times `alpha`.
  void drawInRect(Context& context, const Rect& rect, double alpha = 1.0) const;
  void drawAtPoint(Context& context, Point point) const;
  void drawAsPatternInRect(Context& context, const Rect& rect) const;

  // The pixels as a premultiplied cairo image surface, made on first use and owned by the image;
  // null without pixels.
  cairo_surface_t* surface() const;

 private:
  Image(std::string name, std::shared_ptr<const DecodedImage> pixels, int leftCap = 0, int topCap = 0);
  ~Image() override;

  std::string name_;
  std::shared_ptr<const DecodedImage> pixels_;
  int leftCap_ = 0;
  int topCap_ = 0;
  mutable std::shared_ptr<cairo_surface_t> surface_;
};

}  // namespace ui
