// PNG reading and writing through libpng's simplified interface.
#include "platform/gfx/PngImage.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/plat/files/OwnFile.h"
#include "platform/plat/system/Log.h"

namespace plat {

// Converts between RGBA buffers and PNG files, each call using its own png_image. Writing checks
// the buffer, opens the file, encodes and closes; reading parses the header, sizes the buffer from
// it, then decodes.
bool PngImage::write(const std::filesystem::path& file) const {
  // Runs before the file is opened, so a refused image truncates nothing. The encoder reads width
  // * height * 4 bytes whatever the vector holds: 2x3 needs exactly 24.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
    Log("PngImage: refusing to write %s: %dx%d image with %zu bytes", file.c_str(), width, height,
        pixels.size());
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  std::string problem;
  const int descriptor = openOwnFile(file, O_WRONLY | O_CREAT | O_TRUNC, 0644, problem);
  std::FILE* stream = descriptor >= 0 ? ::fdopen(descriptor, "wb") : nullptr;
  if (stream == nullptr) {
    if (descriptor >= 0) {
      // Here fdopen failed and the descriptor is still ours; errno is copied before close can
      // change it.
      problem = std::strerror(errno);
      ::close(descriptor);
    }
    Log("PngImage: cannot write %s: %s", file.c_str(), problem.c_str());
    return false;
  }
  const bool encoded = png_image_write_to_stdio(&image, stream, 0, pixels.data(), 0, nullptr) != 0;
  // Closed even after a failed encode, to release the descriptor; buffered bytes are flushed here,
  // so a full disk may show only now.
  const bool closed = std::fclose(stream) == 0;
  if (!encoded || !closed) {
    Log("PngImage: cannot write %s: %s", file.c_str(), encoded ? std::strerror(errno) : image.message);
    return false;
  }
  return true;
}

std::optional<PngImage> PngImage::read(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    Log("PngImage: cannot read %s: %s", file.c_str(), image.message);
    return std::nullopt;
  }
  // Set between the two read steps: libpng converts to this format, and PNG_IMAGE_SIZE below
  // depends on it.
  image.format = PNG_FORMAT_RGBA;
  PngImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.pixels.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr) == 0) {
    Log("PngImage: cannot decode %s: %s", file.c_str(), image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return result;
}

}  // namespace plat
