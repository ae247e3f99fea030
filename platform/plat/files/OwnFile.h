// plat::openOwnFile, plat::ownFileProblem and plat::takeOwnCopy: the files the application makes and
// writes in its own folders (the log, the locks, frame captures, its database) are regular files of
// its own. Never a symbolic link, whose target, wherever it lies, would be written or made; never a
// FIFO or a device, where an open or a write can wait for ever or reach hardware; never a folder. The
// file a link names is never opened, let alone changed. Only the entry itself is looked at: the
// folders above it may be reached through links (a home folder that is one, say).
//
// A file that has a second name too (a hard link: a backup made with `cp -al`, a snapshot) is given
// a copy of its own before it is written, so the writes never reach the other name, which keeps the
// file as it was.
//
// A file a person names for the application to write (the event log) is taken by the same rule of
// what it may be, but reached as the person spelt it: through links, and as it is, whatever other
// names it has (LinkInPlace::Followed).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace plat {

// What a symbolic link in a file's place is taken for.
enum class LinkInPlace {
  Refused,   // a file of the application's folders: "it is a symbolic link"
  Followed,  // a file a person named: the file the link leads to is looked at, and opened as it is
             // whatever other names it has
};

// Why what is at `path` now cannot be one of the application's files: "it is a symbolic link", "it
// is a FIFO", "it is a folder" and the like. Empty when it can be, or when nothing is there (or
// nothing can be looked at: a missing folder, a link that leads nowhere yet). Looks at the entry
// itself unless `links` says Followed.
std::string ownFileProblem(const std::filesystem::path& path, LinkInPlace links = LinkInPlace::Refused);

// Whether the regular file these facts describe has another name too (a hard link: a backup made with
// `cp -al`, a snapshot). The one test of it, for every writer that must not reach the other name.
bool hasAnotherName(const struct stat& facts);
// The same of the regular file at `path`, looked at itself (a link in its place is not followed);
// false when nothing is there.
bool hasAnotherName(const std::filesystem::path& path);

// What the copy takeOwnCopy makes holds.
enum class OwnCopyContents {
  Kept,     // the file's bytes, for a file written on from where it is
  Dropped,  // nothing, for a file about to be emptied (or whose bytes never matter, a lock's)
};

// Gives the regular file at `path`, when it has another name too, one of its own: a copy (with its
// permission bits, narrowed by the umask) is made beside it and renamed over `path` in one step,
// so a kill leaves either the shared file or the copy there. Nothing is done to a file of one name,
// to anything that is no regular file, or when nothing is there. Reading the file and replacing its
// name are all it does to the shared file. Empty when done or not needed, otherwise why not (what
// is at `path` is then as it was).
std::string takeOwnCopy(const std::filesystem::path& path, OwnCopyContents contents);

// How openOwnFile treats a file with another name.
enum class OtherNames {
  CopiedFirst,  // given a copy of its own (takeOwnCopy) before it is opened
  Kept,         // opened as it is; the caller gives it a copy of its own when it may (plat::openOwnLockFile)
};

// Opens one of the application's files for writing in place: `flags` holds O_WRONLY or O_RDWR and
// any of O_CREAT (then with `mode`, narrowed by the umask), O_APPEND and O_TRUNC. A link in its place
// is not followed unless `links` says Followed, and the open never waits (on a FIFO, say); the file is
// refused unless it is a regular file (looked at before the open and again by the descriptor), and
// only then truncated (O_TRUNC). One with another name gets a copy of its own first (its bytes
// dropped when O_TRUNC empties it anyway), unless `other_names` says Kept or `links` Followed. Returns
// the descriptor (close on exec; the caller closes it), or -1 with the reason in `problem`.
int openOwnFile(const std::filesystem::path& path, int flags, mode_t mode, std::string& problem,
                OtherNames other_names = OtherNames::CopiedFirst, LinkInPlace links = LinkInPlace::Refused);

}  // namespace plat
