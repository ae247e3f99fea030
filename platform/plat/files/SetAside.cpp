// Setting a damaged file aside: a move to the first free kept name that never replaces anything, by
// whichever means the file system has.
#include "platform/plat/files/SetAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace plat {
namespace {

constexpr int kMaximumKeptFiles = 100;

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// Whether an errno says the file system lacks the operation asked for (rather than refusing this use
// of it): FUSE answers EINVAL to RENAME_NOREPLACE, exFAT and FAT through FUSE EPERM to a link, and a
// FUSE file system without the operation ENOSYS.
bool Unsupported(int error) {
  return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// Whether anything is at `path`, a link that leads nowhere included.
bool Taken(const std::filesystem::path& path) {
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0 || errno != ENOENT;
}

// Takes the free name `to` with a placeholder made only if nothing is there, of the kind a rename of
// `from` can replace (a folder for a folder). 0, or the errno (EEXIST when it is taken).
int Claim(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat facts {};
  if (::lstat(from.c_str(), &facts) != 0) return errno;
  if (S_ISDIR(facts.st_mode)) return ::mkdir(to.c_str(), 0700) == 0 ? 0 : errno;
  const int placeholder = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (placeholder < 0) return errno;
  ::close(placeholder);
  return 0;
}

// Moves `from` to `to` unless something is there. 0, or the errno (EEXIST when `to` is taken).
int MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (!Unsupported(errno)) return errno;
  // A link fails rather than replace (a symbolic link is linked itself); the old name then goes.
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
  if (!Unsupported(errno)) return errno;
  if (const int claimed = Claim(from, to); claimed != 0) return claimed;
  if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  const int error = errno;
  ::remove(to.c_str());
  return error;
}

}  // namespace

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file,
                                                  std::initializer_list<const char*> companion_suffixes) {
  for (int attempt = 0; attempt < kMaximumKeptFiles; ++attempt) {
    const std::filesystem::path kept =
        WithSuffix(file, attempt == 0 ? std::string(".bad") : ".bad." + std::to_string(attempt));
    bool companionsFree = true;
    for (const char* suffix : companion_suffixes)
      companionsFree = companionsFree && !Taken(WithSuffix(kept, suffix));
    if (!companionsFree) continue;
    const int moved = MoveToFreeName(file, kept);
    if (moved == EEXIST) continue;
    if (moved != 0) {
      errno = moved;
      return std::nullopt;
    }
    for (const char* suffix : companion_suffixes) {
      const std::filesystem::path companion = WithSuffix(file, suffix);
      if (Taken(companion)) MoveToFreeName(companion, WithSuffix(kept, suffix));
    }
    return kept;
  }
  errno = EEXIST;
  return std::nullopt;
}

}  // namespace plat
