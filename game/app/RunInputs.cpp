// RunInputs: the identities of the run's input files, gathered by stat.
#include "game/app/RunInputs.h"

#include <fcntl.h>

#include <cstdlib>
#include <system_error>

#include "game/app/GameOptions.h"
#include "platform/plat/files/Paths.h"

// The order decides the wording: a file reached in two ways is entered twice, and InputSharingFile
// returns the earlier description. The held files come last, so a documents file that is also open
// is named as the game's own.
RunInputs::RunInputs(const GameOptions& options, const std::filesystem::path& ca_file) {
  AddFolder(plat::Paths::documentsDirectory(), "the game's own", false);
  AddFolder(plat::Paths::bundleRoot(), "the bundle's", true);
  Add(options.touchScript, "the touch script");
  Add(ca_file, "the CA file");
  AddFolder(options.photoLibrary, "the photo library's", false);
  AddHeldFiles();
}

std::string RunInputs::InputSharingFile(const struct stat& facts) const {
  for (const Input& input : inputs_) {
    // Inode numbers are unique only within one device, so both must match.
    if (input.device == facts.st_dev && input.inode == facts.st_ino) return input.description;
  }
  return {};
}

std::string RunInputs::InputSharingFile(const std::filesystem::path& path) const {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 ? InputSharingFile(facts) : std::string();
}

void RunInputs::Add(const std::filesystem::path& path, const std::string& role) {
  struct stat facts {};
  // Unset options arrive here as empty paths and are passed over like missing files. Since stat
  // follows links, a link is entered under its target's identity, but described by the path given.
  if (path.empty() || ::stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return;
  inputs_.push_back({facts.st_dev, facts.st_ino, role + " " + path.string()});
}

void RunInputs::AddHeldFiles() {
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
       entry.increment(error)) {
    const int descriptor = std::atoi(entry->path().filename().c_str());
    // A descriptor without close-on-exec came from the caller (an output handed over, 3>file).
    const int flags = ::fcntl(descriptor, F_GETFD);
    struct stat facts {};
    // The walk's own descriptor on /proc/self/fd is listed as well; being a directory, it drops
    // out at the regular file test.
    if (flags < 0 || (flags & FD_CLOEXEC) == 0 || ::fstat(descriptor, &facts) != 0 || !S_ISREG(facts.st_mode))
      continue;
    // The link is read only for the description. The identity comes from fstat on the descriptor,
    // so it holds even when this fails and the name stays empty.
    const std::filesystem::path file = std::filesystem::read_symlink(entry->path(), error);
    inputs_.push_back({facts.st_dev, facts.st_ino, "the game's open file " + file.string()});
    // The loop stops on a set error, so one unreadable link would otherwise leave the remaining
    // descriptors out.
    error.clear();
  }
}

void RunInputs::AddFolder(const std::filesystem::path& folder, const std::string& role, bool recursive) {
  if (folder.empty()) return;
  std::error_code error;
  if (recursive) {
    // Links to folders aren't descended into by default. A folder that can't be opened, or an
    // error on the way, ends the walk quietly and keeps what was already added.
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
      Add(entry->path(), role);
  } else {
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
      Add(entry->path(), role);
  }
}
