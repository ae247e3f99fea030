// plat::readRegularFile: a file read with a bound on its length that is checked while reading, so
// that a FIFO, a device such as /dev/zero or a file that keeps growing can neither stall the reader
// nor fill memory. Every file is read so: pictures and pages from outside with their own bounds, the
// application's own files (stored values, the keychain, the server settings, a touch script) with
// theirs.
// plat::readFileContents: a whole small file (the bundle's information file, a challenge's data),
// the reading counterpart of writeFileAtomically, under the general bound kSmallFileMaximumBytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace plat {

struct BoundedFile {
  enum class Status {
    Read,        // contents holds the whole file
    Missing,     // it cannot be opened (absent, or not readable)
    NotRegular,  // a directory, FIFO, socket or device: refused before any read
    TooLong,     // longer than the bound (read no further than one byte past it)
    Failed,      // a read failed
  };
  Status status = Status::Failed;
  std::string contents;  // empty unless Read
  // Unless Read: why, in words for the caller's log line ("it is a FIFO", "it is longer than 65536
  // bytes", "Permission denied").
  std::string problem{};
  // Missing because nothing is there (rather than a file that may not be read).
  bool absent = false;
};

// Reads a regular file of at most maximumBytes bytes. Never blocks on a FIFO or device (it is opened
// without waiting for a writer and refused by its type). The caller logs, knowing what the file is for.
BoundedFile readRegularFile(const std::filesystem::path& path, std::size_t maximumBytes);

// The bound of readFileContents: far above any small file the application keeps or ships.
inline constexpr std::size_t kSmallFileMaximumBytes = 64 * 1024 * 1024;

// The bytes of a regular file of at most kSmallFileMaximumBytes; nothing when it cannot be opened or
// read, is no regular file or is longer (the caller logs, knowing what the file is for).
std::optional<std::string> readFileContents(const std::filesystem::path& path);

}  // namespace plat
