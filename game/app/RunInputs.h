// RunInputs: the files a run of the game reads or holds, known by device and inode, so that an output
// named over one of them is found however its path is spelt (links, "..", /proc/self/fd/N naming a
// descriptor the game holds, a hard link): the regular files directly in the documents folder (the
// game's own, its lock among them), every file of the bundle (the pack and the loose files), the
// touch script, the CA file, the pictures of the photo library, and every regular file the process
// holds open itself (its descriptors marked close-on-exec; one handed over by the caller is an
// output's). Files that do not exist (yet) are not among them.
//
// Threads: main thread only.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

struct GameOptions;

class RunInputs {
 public:
  // Looks at the files as they are now; `ca_file` is the server settings' (empty: none).
  RunInputs(const GameOptions& options, const std::filesystem::path& ca_file);

  // The input that is the same file as `facts` (a stat's), described as "the touch script /x/script";
  // empty when none is.
  std::string InputSharingFile(const struct stat& facts) const;
  // The same for the file at `path` (links followed); empty when none is, or nothing is there.
  std::string InputSharingFile(const std::filesystem::path& path) const;

 private:
  struct Input {
    dev_t device;
    ino_t inode;
    std::string description;
  };

  // The regular file at `path` (links followed), when there is one.
  void Add(const std::filesystem::path& path, const std::string& role);
  // Each regular file open on a descriptor of the process's own.
  void AddHeldFiles();
  // Each regular file in `folder` (and its subfolders when `recursive`).
  void AddFolder(const std::filesystem::path& folder, const std::string& role, bool recursive);

  std::vector<Input> inputs_;
};
