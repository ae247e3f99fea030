// plat::SetFileAside: moves a damaged file out of the way, so that a fresh one can take its place
// while the damaged one stays for a person to look at. The file gets the first free name of
// "<file>.bad", "<file>.bad.1", "<file>.bad.2", ... beside it; a file kept earlier is never
// overwritten, and a kill in the middle leaves the file where it was (or in both places, or an
// empty placeholder at the kept name). Whatever is in the file's place moves as it is: a symbolic
// link (never what it names), a FIFO, a folder.
//
// A name is taken only if it is free, in a way that holds while others make files beside: a rename
// that replaces nothing where the file system has one (RENAME_NOREPLACE), else a hard link, else
// (exFAT or FAT through FUSE have neither) a placeholder made only if absent (O_EXCL, or a folder's
// mkdir) that the rename then replaces.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>

namespace plat {

// Moves `file` to its kept name, and each existing companion "<file><suffix>" to "<kept><suffix>"
// (a kept name is chosen only when its companions' names are free too). The kept name, or nothing
// (errno tells why) when no name was free or the move failed.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file,
                                                  std::initializer_list<const char*> companion_suffixes = {});

}  // namespace plat
