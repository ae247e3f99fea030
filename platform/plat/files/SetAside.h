// plat::SetFileAside: moves a damaged file out of the way, so that a fresh one can take its place
// while the damaged one stays for a person to look at. The file gets the first free name of
// "<file>.bad", "<file>.bad.1", "<file>.bad.2", ... beside it; a file kept earlier is never
// overwritten, and a kill in the middle leaves the file where it was (or in both places). Whatever
// is in the file's place moves as it is: a symbolic link (never what it names), a FIFO, a folder.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>

namespace plat {

// Moves `file` to its kept name, and each existing companion "<file><suffix>" to "<kept><suffix>".
// The kept name, or nothing (errno tells why) when no name was free or the move failed.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file,
                                                  std::initializer_list<const char*> companion_suffixes = {});

}  // namespace plat
