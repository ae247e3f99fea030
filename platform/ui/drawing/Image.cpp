// Images from the bundle, files and bytes; their encoded forms, stretch caps and drawing.
#include "platform/ui/drawing/Image.h"

#include <cairo.h>

#include <algorithm>

#include "platform/plat/files/FileContents.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/core/config.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/ImageDecoder.h"
#include "platform/ui/drawing/JpegEncoder.h"
#include "platform/ui/drawing/PngEncoder.h"

namespace ui {
namespace {

// A picture file, read no further than a picture may be long; FIFOs and devices are not read.
std::optional<DecodedImage> readFile(const std::filesystem::path& path) {
  plat::BoundedFile file = plat::readRegularFile(path, UI_MAXIMUM_IMAGE_BYTES);
  if (file.status == plat::BoundedFile::Status::TooLong) {
    plat::Log("image: %s is longer than the %d bytes a picture may have", path.c_str(),
              UI_MAXIMUM_IMAGE_BYTES);
    return std::nullopt;
  }
  if (file.status != plat::BoundedFile::Status::Read) {
    plat::Log("image: cannot read %s", path.c_str());
    return std::nullopt;
  }
  // The format is found from the bytes, so the file's extension plays no part.
  return decodeImage(ns::Data::fromString(file.contents));
}

// One axis of a stretched drawing: the source span [sourceStart, sourceEnd) drawn over the
// destination span [destinationStart, destinationEnd).
struct Slice {
  double sourceStart, sourceEnd, destinationStart, destinationEnd;
};

// The three slices of one axis: the caps at their size (shrunk in proportion when the destination is
// shorter than both), the one middle line stretched. A cap of 0 stretches the whole axis.
std::vector<Slice> axisSlices(int cap, double source, double destination) {
  // The cap and the one stretched line must fit in the source. A cap of 10 passes with a source of
  // 11, leaving an empty last slice; with a source of 10 the whole axis stretches as one slice.
  if (cap <= 0 || cap + 1 > source) return {Slice{0, source, 0, destination}};
  const double first = cap;
  const double last = source - cap - 1;
  // The sum is above zero because the cap is at least 1 here and the last part is never negative.
  // With cap 10 and source 21 both caps are 10: a destination of 50 gives slices 0-10, 10-40 and
  // 40-50, while a destination of 10 halves the caps to 0-5 and 5-10 and leaves the middle with no
  // width.
  const double shrink = std::min(1.0, destination / (first + last));
  const double firstDrawn = first * shrink;
  const double lastDrawn = last * shrink;
  return {Slice{0, first, 0, firstDrawn}, Slice{first, first + 1, firstDrawn, destination - lastDrawn},
          Slice{first + 1, source, destination - lastDrawn, destination}};
}

}  // namespace

Image::Image(std::string name, std::shared_ptr<const DecodedImage> pixels, int leftCap, int topCap)
    : name_(std::move(name)),
      pixels_(std::move(pixels)),
      leftCap_(std::max(0, leftCap)),
      topCap_(std::max(0, topCap)) {}

Image::~Image() = default;

ns::Ref<Image> Image::imageNamed(std::string name) {
  std::shared_ptr<const DecodedImage> pixels;
  const std::filesystem::path path = plat::Paths::bundleRoot() / name;
  if (std::optional<DecodedImage> decoded = readFile(path)) {
    pixels = std::make_shared<const DecodedImage>(std::move(*decoded));
  } else {
    plat::Log("image: \"%s\" is not in the bundle; it draws nothing", name.c_str());
  }
  // The name is moved only here, after the path and the log line have used it; pixels is still
  // null when the read failed.
  return ns::Ref<Image>::adopt(new Image(std::move(name), std::move(pixels)));
}

ns::Ref<Image> Image::imageWithContentsOfFile(const std::filesystem::path& path) {
  std::optional<DecodedImage> pixels = readFile(path);
  if (!pixels) return nullptr;
  return ns::Ref<Image>::adopt(
      new Image(path.filename().string(), std::make_shared<const DecodedImage>(std::move(*pixels))));
}

ns::Ref<Image> Image::imageWithData(const ns::Data& bytes) {
  std::optional<DecodedImage> pixels = decodeImage(bytes);
  if (!pixels) return nullptr;
  return ns::Ref<Image>::adopt(
      new Image(std::string(), std::make_shared<const DecodedImage>(std::move(*pixels))));
}

ns::Ref<Image> Image::imageWithPixels(std::string name, DecodedImage pixels) {
  return ns::Ref<Image>::adopt(
      new Image(std::move(name), std::make_shared<const DecodedImage>(std::move(pixels))));
}

Size Image::size() const {
  if (!pixels_) return Size{};
  return Size{static_cast<double>(pixels_->width), static_cast<double>(pixels_->height)};
}

const std::vector<std::uint8_t>& Image::rgba() const {
  // The accessor returns a reference, so an image without pixels needs an empty vector that
  // outlives the call.
  static const std::vector<std::uint8_t> kNone;
  return pixels_ ? pixels_->rgba : kNone;
}

std::optional<ns::Data> Image::jpegRepresentation(double compressionQuality) const {
  if (!hasPixels()) return std::nullopt;
  return encodeJpeg(*pixels_, compressionQuality);
}

std::optional<ns::Data> Image::pngRepresentation() const {
  if (!hasPixels()) return std::nullopt;
  return encodePng(*pixels_);
}

ns::Ref<Image> Image::stretchableImage(int leftCapWidth, int topCapHeight) const {
  auto image = ns::Ref<Image>::adopt(new Image(name_, pixels_, leftCapWidth, topCapHeight));
  // The surface depends on the pixels alone, not on the caps, so one that is already made is
  // shared. If none exists yet, each image makes its own on first use.
  image->surface_ = surface_;
  return image;
}

cairo_surface_t* Image::surface() const {
  if (!hasPixels()) return nullptr;
  if (!surface_) {
    const int width = pixels_->width;
    const int height = pixels_->height;
    cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo requires a flush before its pixel memory is touched directly, and mark_dirty after the
    // writes so that it does not go on using stale cached content.
    cairo_surface_flush(made);
    unsigned char* data = cairo_image_surface_get_data(made);
    // Cairo chooses the row length in bytes, so rows are stepped by the stride and not by width *
    // 4; the source rows are tightly packed.
    const int stride = cairo_image_surface_get_stride(made);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      const std::uint8_t* source = pixels_->rgba.data() + static_cast<std::size_t>(y) * width * 4;
      for (int x = 0; x < width; ++x, source += 4) {
        const std::uint32_t alpha = source[3];
        // Adding 127 rounds to the nearest value: channel 200 at alpha 128 gives 25727 / 255 =
        // 100. Alpha 255 leaves a channel unchanged and alpha 0 makes it 0, so no channel exceeds
        // its alpha, as cairo's premultiplied format demands.
        auto premultiply = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
        // ARGB32 is a native-endian 32-bit value with alpha in the top byte, so the pixel is built
        // by shifts rather than by copying bytes in order.
        row[x] = (alpha << 24) | (premultiply(source[0]) << 16) | (premultiply(source[1]) << 8) |
                 premultiply(source[2]);
      }
    }
    cairo_surface_mark_dirty(made);
    // The deleter drops cairo's reference when the last image sharing this surface goes.
    surface_ = std::shared_ptr<cairo_surface_t>(made, cairo_surface_destroy);
  }
  return surface_.get();
}

void Image::drawInRect(Context& context, const Rect& rect, double alpha) const {
  // An empty rectangle is turned away before the slices are worked out from its sides.
  if (!hasPixels() || rect.isEmpty()) return;
  cairo_t* cairo = context.cairo();
  const Size source = size();
  // Columns and rows are cut independently, so an image with both caps is drawn as up to nine
  // pieces and one without caps as a single piece.
  for (const Slice& column : axisSlices(leftCap_, source.width, rect.size.width)) {
    for (const Slice& row : axisSlices(topCap_, source.height, rect.size.height)) {
      const double drawnWidth = column.destinationEnd - column.destinationStart;
      const double drawnHeight = row.destinationEnd - row.destinationStart;
      // A slice can have no extent, such as the middle when the caps are shrunk or the last one
      // when the cap reaches the final line. Scaling by zero would put the cairo context into an
      // error state, and an empty source span would divide by zero below.
      if (drawnWidth <= 0 || drawnHeight <= 0) continue;
      // A sub-surface padded at its edges, so a stretched slice never samples its neighbours.
      cairo_surface_t* slice = cairo_surface_create_for_rectangle(
          surface(), column.sourceStart, row.sourceStart, column.sourceEnd - column.sourceStart,
          row.sourceEnd - row.sourceStart);
      cairo_save(cairo);
      // The slice's corner becomes the origin. The clip is set before the scale because drawnWidth
      // and drawnHeight are in destination units.
      cairo_translate(cairo, rect.origin.x + column.destinationStart, rect.origin.y + row.destinationStart);
      cairo_rectangle(cairo, 0, 0, drawnWidth, drawnHeight);
      cairo_clip(cairo);
      // Maps source pixels to the drawn size: a middle column 1 pixel wide drawn 30 wide scales by
      // 30, while an unshrunk cap scales by 1.
      cairo_scale(cairo, drawnWidth / (column.sourceEnd - column.sourceStart),
                  drawnHeight / (row.sourceEnd - row.sourceStart));
      cairo_set_source_surface(cairo, slice, 0, 0);
      // The extend mode belongs to the source pattern, so it has to be set after the source is.
      cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
      cairo_paint_with_alpha(cairo, context.alpha() * alpha);
      // Undoes the translation, clip and scale, so that the next slice starts again from the
      // caller's coordinates.
      cairo_restore(cairo);
      cairo_surface_destroy(slice);
    }
  }
}

// At its own size each slice keeps a scale of 1, caps or not, since the middle comes out exactly
// one pixel wide.
void Image::drawAtPoint(Context& context, Point point) const { drawInRect(context, Rect{point, size()}); }

void Image::drawAsPatternInRect(Context& context, const Rect& rect) const {
  if (!hasPixels() || rect.isEmpty()) return;
  cairo_t* cairo = context.cairo();
  cairo_save(cairo);
  cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  cairo_clip(cairo);
  // The pattern's origin is the rectangle's corner, so the tiling moves with the rectangle. The
  // whole surface repeats at its own size and the caps play no part.
  cairo_set_source_surface(cairo, surface(), rect.origin.x, rect.origin.y);
  cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_REPEAT);
  // Paint covers the whole clip, so the clip set above is what keeps the endless tiling inside the
  // rectangle.
  cairo_paint_with_alpha(cairo, context.alpha());
  cairo_restore(cairo);
}

}  // namespace ui
