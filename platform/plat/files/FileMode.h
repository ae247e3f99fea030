// plat::setFileMode: gives a file the application has just made its permission bits, where its file
// system keeps any. One that keeps none (FAT through FUSE, where fchmod fails with ENOSYS; others
// answer EPERM or EOPNOTSUPP) gives every file the bits it was mounted with: that is no failure, or no
// documents folder on such a disk could ever be written. It is said once per file system in a log
// line, so that a person can see why a private file (the keychain) has the bits it has.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace plat {

// Sets the permission bits of the file open on `descriptor`, which is `file`. True when they are
// set, or when the file system keeps none (logged the first time for each one); false, with errno
// set, for any other failure.
bool setFileMode(int descriptor, mode_t mode, const std::filesystem::path& file);
// The same for the file or folder at `path` (links followed) that this process has just made, for one
// that has no descriptor open.
bool setFileMode(const std::filesystem::path& path, mode_t mode);

}  // namespace plat
