// A temporary documents directory for fuzz targets that keep stored values or files (never the
// user's), made on first use, pointed at for the rest of the run and removed at its end. It is
// reached through a symbolic link, as a home folder that is one would be.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/plat/files/Paths.h"

// Never destroyed: the removal at exit runs after the static destructors of what the run made since.
inline const std::filesystem::path& FuzzDocumentsDirectory() {
  static const std::filesystem::path* const folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-docs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    const std::filesystem::path linked = std::filesystem::path(pattern) / "linked-documents";
    std::error_code error;
    std::filesystem::create_directory(std::filesystem::path(pattern) / "documents", error);
    if (!error) std::filesystem::create_directory_symlink("documents", linked, error);
    if (error) abort();
    plat::Paths::setDocumentsDirectory(linked);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzDocumentsDirectory().parent_path(), ignored);
    });
    return new std::filesystem::path(linked);
  }();
  return *folder;
}
