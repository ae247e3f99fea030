// plat::PngImage: an 8-bit RGBA image, top row first, read from and written to PNG files with
// libpng. Frame captures and the tests that compare them use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace plat {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  // The RGBA bytes of pixel (x, y), y counted from the top.
  const uint8_t* pixel(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }

  // False, with a log line, when the file cannot be written. It is written as one of the
  // application's own files (plat::openOwnFile): a link, FIFO, device or folder in its place is
  // refused and left as it is; a file with a second name is replaced by one of its own, the other
  // name keeping the file as it was.
  bool write(const std::filesystem::path& file) const;
  // Nothing, with a log line, when the file is missing or not a PNG.
  static std::optional<PngImage> read(const std::filesystem::path& file);
};

}  // namespace plat
