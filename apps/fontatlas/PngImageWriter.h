// PngImageWriter: writes 8-bit RGBA pixels as a PNG file with libpng. The output carries no time
// stamp or text chunk, so equal pixels always give equal bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PngImageWriter {
 public:
  PngImageWriter() = delete;

  // `rgba` holds width * height * 4 bytes, rows top first. False with `error` when the file
  // cannot be written or the sizes do not match.
  static bool Write(const std::string& path, uint32_t width, uint32_t height,
                    const std::vector<uint8_t>& rgba, std::string& error);
};
