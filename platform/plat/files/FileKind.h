// plat::describeFileKind: what a file that is no regular file is, in the words a refusal's log line
// uses ("it is a FIFO"), so that every refusal names it alike.
#pragma once

#include <sys/types.h>

#include <string>

namespace plat {

// "it is a folder", "it is a FIFO", "it is a device", "it is a socket", "it is a symbolic link", or
// "it is not a regular file", by the type bits of a stat's st_mode.
std::string describeFileKind(mode_t mode);

}  // namespace plat
