// plat::MakeWritableFolder: makes a folder the process will write into (documents, frame captures)
// and says plainly when it cannot: a path under a file, a link that leads nowhere, a folder it may
// not create or write, a read-only file system. No exception leaves it.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

// Makes `folder` and its missing parents (plat::makeFolders). Empty when it is (now) a folder this
// process can create files in; otherwise the reason, such as "Not a directory" or "Read-only file
// system".
std::string MakeWritableFolder(const std::filesystem::path& folder);

}  // namespace plat
