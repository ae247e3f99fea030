// Reading whole files.
#include "plat/FileContents.h"

#include <fstream>
#include <sstream>

namespace plat {

std::optional<std::string> readFileContents(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream contents;
  // An empty file inserts nothing, which sets failbit on contents but is no error.
  if (stream.peek() != std::ifstream::traits_type::eof()) contents << stream.rdbuf();
  if (stream.bad() || contents.fail()) return std::nullopt;
  return contents.str();
}

}  // namespace plat
