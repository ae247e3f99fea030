// lackingfs: runs a program as if its files were on a file system that lacks RENAME_NOREPLACE, hard
// links or permission bits (test_support::lackAsFileSystem), as a documents folder on a removable
// disk through FUSE is.
// Usage: lackingfs [--no-replace-rename] [--links ERRNO] [--modes ERRNO] -- PROGRAM [ARGUMENT...]
// ERRNO is ENOSYS or EPERM: what link and chmod answer.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "tests/support/FileSystemLacking.h"

namespace {

int ErrorNamed(std::string_view name) {
  if (name == "ENOSYS") return ENOSYS;
  if (name == "EPERM") return EPERM;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  test_support::FileSystemLacks lacks;
  int index = 1;
  for (; index < argc && std::string_view(argv[index]) != "--"; ++index) {
    const std::string_view option = argv[index];
    if (option == "--no-replace-rename") {
      lacks.noReplaceRename = true;
      continue;
    }
    const int error = index + 1 < argc ? ErrorNamed(argv[index + 1]) : 0;
    if ((option != "--links" && option != "--modes") || error == 0) {
      std::fprintf(stderr, "lackingfs: %s is no option here, or lacks ENOSYS or EPERM\n", argv[index]);
      return 2;
    }
    (option == "--links" ? lacks.linkError : lacks.modeError) = error;
    ++index;
  }
  if (index + 1 >= argc) {
    std::fprintf(stderr, "lackingfs: no program given after --\n");
    return 2;
  }
  if (!test_support::lackAsFileSystem(lacks)) {
    std::fprintf(stderr, "lackingfs: the filter cannot be installed: %s\n", std::strerror(errno));
    return 2;
  }
  ::execv(argv[index + 1], argv + index + 1);
  std::fprintf(stderr, "lackingfs: %s cannot be run: %s\n", argv[index + 1], std::strerror(errno));
  return 2;
}
