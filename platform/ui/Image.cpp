// Images from files and bytes, and their JPEG form.
#include "ui/Image.h"

#include <optional>

#include "plat/FileContents.h"
#include "plat/Log.h"
#include "ui/JpegDecoder.h"
#include "ui/JpegEncoder.h"
#include "ui/PngDecoder.h"

namespace ui {
namespace {

// Builds images from files or memory and turns them back into JPEG. Both factories pass their
// bytes through decode, which picks the decoder by content and not by file extension, and an empty
// result from it becomes a null image.
std::optional<DecodedImage> decode(const ns::Data& bytes) {
  if (looksLikePng(bytes)) return decodePng(bytes);
  if (looksLikeJpeg(bytes)) return decodeJpeg(bytes);
  plat::Log("image: %zu bytes that are neither PNG nor JPEG", bytes.length());
  return std::nullopt;
}

}  // namespace

ns::Ref<Image> Image::imageWithContentsOfFile(const std::filesystem::path& path) {
  std::optional<std::string> contents = plat::readFileContents(path);
  if (!contents) {
    plat::Log("image: cannot read %s", path.c_str());
    return nullptr;
  }
  std::optional<DecodedImage> pixels = decode(ns::Data::fromString(*contents));
  if (!pixels) return nullptr;
  // Only the last path component becomes the name: "a/b/face.png" is named "face.png".
  return ns::Ref<Image>::adopt(new Image(path.filename().string(), std::move(*pixels)));
}

ns::Ref<Image> Image::imageWithData(const ns::Data& bytes) {
  std::optional<DecodedImage> pixels = decode(bytes);
  if (!pixels) return nullptr;
  return ns::Ref<Image>::adopt(new Image(std::string(), std::move(*pixels)));
}

std::optional<ns::Data> Image::jpegRepresentation(double compressionQuality) const {
  // A named reference has width 0, which encodeJpeg refuses; it also clamps the quality to 0 to 1.
  return encodeJpeg(pixels_, compressionQuality);
}

}  // namespace ui
