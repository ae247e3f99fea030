// ui::Image: an image (the platform's image object): its name, and for images read from a file or
// from bytes, the decoded pixels (PNG or JPEG, as RGBA) and the size. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ns/Data.h"
#include "ns/Object.h"
#include "ns/Ref.h"
#include "ui/DecodedImage.h"
#include "ui/Geometry.h"

namespace ui {

// Posted to the default notification centre when the system runs short of memory; holders of
// caches empty them.
inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

class Image : public ns::Object {
 public:
  // A reference to the bundle resource name ("ZDButtonGreen.png"), read when drawn.
  static ns::Ref<Image> imageNamed(std::string name) {
    return ns::Ref<Image>::adopt(new Image(std::move(name), DecodedImage()));
  }
  // The image in the file, named after the file's name; null (with a log line) when the file cannot
  // be read or is neither a readable PNG nor JPEG.
  static ns::Ref<Image> imageWithContentsOfFile(const std::filesystem::path& path);
  // The image in the bytes (PNG or JPEG); null when they hold neither.
  static ns::Ref<Image> imageWithData(const ns::Data& bytes);
  // An image of the given pixels (a picture the player made or chose).
  static ns::Ref<Image> imageWithPixels(std::string name, DecodedImage pixels) {
    return ns::Ref<Image>::adopt(new Image(std::move(name), std::move(pixels)));
  }

  const std::string& name() const { return name_; }
  // In pixels; zero for a named reference.
  Size size() const { return Size{static_cast<double>(pixels_.width), static_cast<double>(pixels_.height)}; }
  // RGBA rows, top to bottom; empty for a named reference.
  const std::vector<std::uint8_t>& rgba() const { return pixels_.rgba; }
  // The image as JPEG bytes at the quality (0.0 to 1.0); nothing for a named reference or on error.
  std::optional<ns::Data> jpegRepresentation(double compressionQuality) const;

 private:
  Image(std::string name, DecodedImage pixels) : name_(std::move(name)), pixels_(std::move(pixels)) {}
  ~Image() override = default;

  std::string name_;
  DecodedImage pixels_;
};

}  // namespace ui
