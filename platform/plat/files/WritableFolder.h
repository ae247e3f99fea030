// plat::MakeWritableFolder: makes a folder the process will write into (documents, frame captures)
// and says plainly when it cannot: a path under a file, a link that leads nowhere, a folder it may
// not create, or one there already that it may not write (read-only). No exception leaves it.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

// Makes `folder` and its missing parents (plat::makeFolders). Empty when it is (now) a folder this
// process can create files in; otherwise what is wrong, said of the folder: "cannot be made: <why>"
// ("Not a directory", a link that leads nowhere) for one that is not there and cannot be, "is
// read-only (<why>)" ("Read-only file system", "Permission denied", "Operation not permitted") for
// one that is there but takes no new file.
std::string MakeWritableFolder(const std::filesystem::path& folder);

}  // namespace plat
