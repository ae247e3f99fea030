// plat::writeFileAtomically: replaces a file's contents so that a reader (or the next run, after a
// crash or a full disk) sees either the old contents or the new ones, never a mixture.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace plat {

// Writes the bytes to "<path>.tmp" in the same folder, flushes them to disk, and renames the temporary
// file over path. Creates the folder when it is missing. The new file gets the permission bits mode
// (before the umask narrows them), whatever the old file had: a private file (0600) never passes
// through a readable state. On any failure logs a line, removes the temporary file, leaves path as it
// was and returns false.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);

}  // namespace plat
