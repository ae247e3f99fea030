// A temporary documents directory for fuzz targets that keep stored values or files, made on first
// use and pointed at for the rest of the run.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/plat/files/Paths.h"

inline const std::filesystem::path& FuzzDocumentsDirectory() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-docs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    plat::Paths::setDocumentsDirectory(pattern);
    return std::filesystem::path(pattern);
  }();
  return folder;
}
