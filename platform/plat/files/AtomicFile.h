// plat::writeFileAtomically and plat::replaceFileAtomically: replace a file's contents so that a
// reader (or the next run, after a crash or a full disk) sees either the old contents or the new
// ones, never a mixture, also while other threads or processes replace the same file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// Writes the bytes to a temporary file of a unique name in the same folder, flushes it to disk,
// renames it over path and flushes the folder, so the rename survives a crash. Creates the folder
// when it is missing. The new file gets the permission bits mode, narrowed by the process's umask,
// whatever the old file had: a private file (0600) never passes through a readable state. On any
// failure logs a line, removes the temporary file, leaves path as it was and returns false.
// Concurrent writers each publish a whole file; the last rename wins (plat::FileLock orders
// read-modify-write cycles).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);
// The same, with the reason for a failure put in `problem` in place of the log line (for a caller
// that reports a failure once, in its own words).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                         std::string& problem);

// The same, for contents written by `write` into the temporary file's descriptor (false, with errno
// set, when it cannot write them).
bool replaceFileAtomically(const std::filesystem::path& path, mode_t mode,
                           const std::function<bool(int descriptor)>& write, std::string& problem);

// Removes what writes to `file` left when a kill or a power cut stopped them before their rename: the
// temporary files "<file>.tmp-XXXXXX" beside it (of replaceFileAtomically, and so of
// writeFileAtomically and plat::takeOwnCopy). Call it only while no other writer of the file can be at
// work: under the file's plat::FileLock, or its folder's plat::FolderLock for a file only the holder
// writes; a writer's temporary file looks the same. Logs one line when any went; returns how many.
int removeInterruptedWrites(const std::filesystem::path& file);
// The same in one look at `folder`, for every file in it whose name `written` accepts (a family of
// files, such as numbered captures): one line for each file whose temporary files went.
int removeInterruptedWrites(const std::filesystem::path& folder,
                            const std::function<bool(const std::string& name)>& written);

}  // namespace plat
