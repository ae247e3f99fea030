// What a file that is no regular file is.
#include "platform/plat/files/FileKind.h"

#include <sys/stat.h>

namespace plat {

std::string describeFileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  if (S_ISLNK(mode)) return "it is a symbolic link";
  return "it is not a regular file";
}

}  // namespace plat
