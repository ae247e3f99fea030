// VyrStreamFile: the VyrStream interface over a file opened through the engine file system
// (VyrFileSystem), so readers of data files work alike on the device's files and on pack entries.
//
// The stream owns its open file and closes it on Close, on a new Open and on destruction. Reads and
// writes go to the file system with element size 1; offsets and counts are 32-bit there, so a seek
// beyond that range is refused and a longer read or write transfers at most 4 GiB - 1 bytes.
//
// Threads: not synchronised; one owner at a time.
#pragma once

#include "engine/VyrCore/files/VyrFile.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/streams/VyrStream.h"

class VyrStreamFile : public VyrStream {
 public:
  // A closed stream.
  VyrStreamFile() = default;
  // Opens `path` with the fopen-style `mode`; check IsReadReady or IsWriteReady for the outcome.
  VyrStreamFile(const VyrFilePath& path, const char* mode);
  ~VyrStreamFile() override;
  VyrStreamFile(const VyrStreamFile&) = delete;
  VyrStreamFile& operator=(const VyrStreamFile&) = delete;

  // Closes an open file first, then opens `path`. Returns whether a file is open.
  bool Open(const VyrFilePath& path, const char* mode);
  // Closes the file, if one is open, and forgets it.
  void Close() override;

  // The driver's answer: true when it moved the position. False on a closed stream.
  bool Seek(long offset, long whence) override;
  // -1 on a closed stream.
  long Tell() override;
  // The file's size; 0 on a closed stream.
  unsigned long Size() override;
  // 0 on a closed stream.
  unsigned long Read(char* dest, unsigned long count) override;
  unsigned long Write(const char* src, unsigned long count) override;
  // A file is open.
  bool IsReadReady() override;
  bool IsWriteReady() override;

 private:
  VyrFile* file_ = nullptr;
};
