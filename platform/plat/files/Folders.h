// plat::makeFolders: the one way the application makes the folders it keeps files in (the documents
// folder, the capture folder, the folder of an atomic write or of a database). Missing folders are
// made private, mode 0700 narrowed by the umask (the XDG rule for a user's data). Links on the way are
// followed, so a home or a data folder reached through one works; a link that leads nowhere is never
// made through (its target could be a removable disk not mounted now), and a refusal names the link
// to blame rather than what the system call said of the path ("File exists", "Too many levels of
// symbolic links"). No exception leaves it.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

// Makes `folder` and each missing folder above it. Empty when it is (now) a folder; otherwise why
// not: "<link> is a symbolic link to <target>, which leads nowhere", "<link> is a symbolic link that
// leads round in a loop", or the system's words ("Not a directory", "Permission denied").
std::string makeFolders(const std::filesystem::path& folder);

// Why `folder` is no folder and cannot be made one, in makeFolders' words, as far as a look without
// making anything tells; empty when it is a folder, or when it is missing and may be made.
std::string folderProblem(const std::filesystem::path& folder);

}  // namespace plat
