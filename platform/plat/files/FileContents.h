// plat::readFileContents: a whole small file (a stored-values file, the keychain, the bundle's
// information file) read into memory, the reading counterpart of writeFileAtomically.
// plat::readRegularFile: a file that may come from outside (a page, a picture) read with a bound on
// its length that is checked while reading, so that a FIFO, a device such as /dev/zero or a file that
// keeps growing can neither stall the reader nor fill memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace plat {

// The file's bytes; nothing when it cannot be opened or read (the caller logs, knowing what the
// file is for).
std::optional<std::string> readFileContents(const std::filesystem::path& path);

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
};

// Reads a regular file of at most maximumBytes bytes. Never blocks on a FIFO or device (it is opened
// without waiting for a writer and refused by its type). The caller logs, knowing what the file is for.
BoundedFile readRegularFile(const std::filesystem::path& path, std::size_t maximumBytes);

}  // namespace plat
