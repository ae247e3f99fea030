// VyrFilePath: a file name split into a directory part and a file-name part, with forward slashes
// only. Directory parts are interned in the process-wide file-path pool (a VyrStringPool named
// "VyrFilePath"), so the many paths of an asset set share their directory text; file names of at
// most 19 characters live inside the object, longer ones in a heap copy.
//
// The separator and extension searches never take the first character: "/abc" has an empty
// directory and the file name "/abc", and ".profile" has no extension.
//
// Threads: one path object is used by one thread at a time; the pool behind the directory parts is
// shared by every path and guarded by its own lock.
#pragma once

#include <memory>

#include "engine/VyrCore/strings/VyrString.h"

class VyrFilePath {
 public:
  // Size of the inline file-name buffer, terminator included.
  static constexpr int kInlineFileNameSize = 20;

  VyrFilePath();
  VyrFilePath(const char* text);       // NOLINT: implicit, names are written as text
  VyrFilePath(const VyrString& text);  // NOLINT
  VyrFilePath(const VyrFilePath& other);
  VyrFilePath& operator=(const VyrFilePath& other);
  ~VyrFilePath();

  // Replaces the whole path: back-slashes become slashes, the text up to and including the last
  // separator is the directory, the rest the file name. A null text is taken as "".
  void SetPath(const char* text);
  // Directory part followed by the file-name part.
  VyrString GetPath() const;
  // The directory part, ending with its separator, or "".
  const char* GetDirectory() const;
  const char* GetFileName() const;

  // Replaces the file-name part only.
  void SetFileName(const char* name);
  // Replaces the text after the file name's last dot, or appends "." and `extension` when the name
  // has none.
  void SetExtension(const char* extension);
  // The text after the file name's last dot, or "".
  const char* GetExtensionRaw() const;

  // Index just after the last '.' of the text, -1 when there is none.
  static int GetExtensionIndex(const char* text);
  // Index just after the last '/' or '\' of the text, 0 when there is none.
  static int GetFilenameIndex(const char* text);

  // Creates the file-path pool with room for `size` directories. Called once at start-up before any
  // path is set; a pool that already exists keeps its directories and grows to `size`. Paths set
  // before any call create the pool with kDefaultPoolSize entries.
  static void ReservePaths(unsigned long size, int heap);
  static constexpr unsigned long kDefaultPoolSize = 256;

 private:
  struct FreeText {
    void operator()(char* text) const;
  };

  void SetDirectory(const char* directory);
  void ReleaseDirectory();

  char inline_name_[kInlineFileNameSize] = {};
  std::unique_ptr<char, FreeText> heap_name_;
  // Pooled text, null for a path never set.
  const char* directory_ = nullptr;
  // Holds the directory when the pool refuses it (a full pool), so the path stays whole.
  VyrString unpooled_directory_;
};
