// plat::openOwnFile and plat::ownFileProblem: the files the application makes and writes in its own
// folders (the log, the locks, frame captures, its database) are regular files of its own. Never a
// symbolic link, whose target, wherever it lies, would be written or made; never a FIFO or a device,
// where an open or a write can wait for ever or reach hardware; never a folder; and, where the file
// is written in place, never one with a second name (a hard link), which would carry the writes to a
// file elsewhere. The file a link names is never opened, let alone changed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace plat {

// How the application changes one of its files.
enum class OwnFileUse {
  InPlace,   // opened for writing or locking where it is: it must have one name only
  Replaced,  // only ever replaced whole by a rename (plat::writeFileAtomically): names do not matter
};

// Why what is at `path` now cannot be one of the application's files used so: "it is a symbolic
// link", "it is a FIFO", "it has another name (a hard link)" and the like. Empty when it can be, or
// when nothing is there (or nothing can be looked at: a missing folder, say). Looks at the entry
// itself: a link is not followed.
std::string ownFileProblem(const std::filesystem::path& path, OwnFileUse use);

// Opens one of the application's files for writing in place: `flags` holds O_WRONLY or O_RDWR and
// any of O_CREAT (then with `mode`, narrowed by the umask), O_APPEND and O_TRUNC. A link in its place
// is not followed and the open never waits (on a FIFO, say); the file is refused unless it is a
// regular file with one name, and only then truncated (O_TRUNC). Returns the descriptor (close on
// exec; the caller closes it), or -1 with the reason in `problem`.
int openOwnFile(const std::filesystem::path& path, int flags, mode_t mode, std::string& problem);

}  // namespace plat
