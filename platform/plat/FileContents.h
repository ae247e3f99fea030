// plat::readFileContents: a whole small file (a stored-values file, the keychain, the bundle's
// information file) read into memory, the reading counterpart of writeFileAtomically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat {

// The file's bytes; nothing when it cannot be opened or read (the caller logs, knowing what the
// file is for).
std::optional<std::string> readFileContents(const std::filesystem::path& path);

}  // namespace plat
