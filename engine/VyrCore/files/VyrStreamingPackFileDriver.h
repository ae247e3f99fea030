// VyrStreamingPackFileDriver: the read-only file-system driver over one ZIP archive, the pack. The
// pack is opened through the engine file system by its full name; the start-up creates one driver
// over "fs:zqcmn.pak" in indexed mode and registers it as "zqcmn".
//
// Finding entries:
// - indexed: the constructor reads the central directory into an index sorted case-insensitively
//   (saxparser::strcasecmp); an entry opens after one binary search and one local-header read.
//   Entries of uncompressed size 0 (directories, empty files) are left out. The end record must be
//   the pack's last 22 bytes: with an archive comment, a central directory that cannot be read, or
//   an index left empty, the driver scans as in streaming mode from the start of the pack.
// - streaming: no index. The driver keeps a current entry and walks local headers forward from the
//   one after it, so an entry is found only when it is current or lies later in the pack. Every
//   successful lookup (open, existence test, attributes) makes the entry current.
//
// Stored names that differ only by slashes ("dir\x.txt", "dir/x.txt") share one index path; a lookup
// takes the entry whose local header carries the name asked for.
//
// What opens: stored (method 0) and raw-deflate (method 8) entries. Refused with a log line:
// encrypted entries, other methods, stored entries whose two sizes differ, data that lies outside
// the pack, and in streaming mode entries that keep their sizes in a data descriptor (indexed mode
// takes every entry's sizes, method and CRC-32 from the central directory). Names are known by
// their first 255 bytes. Each open entry is a ZIP_HANDLE with a read and a decompress thread of its
// own, started by its first read (none for an entry that fits one 64 KiB block or that one read
// takes whole); its data is checked against the declared size and CRC-32 as it is read.
//
// Threads: the file system lets several threads open files, so the lookups that move the current
// entry (OpenFile, GetFileAttributes, streaming FileExists) take a lookup lock; the index does not
// change after construction. An open entry is used by one thread at a time; different entries may
// be read from different threads. All reads of the pack file go through VyrPackFile's lock.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/files/VyrFileSystemDriver.h"
#include "engine/VyrCore/files/VyrZipFormat.h"
#include "engine/VyrCore/files/VyrZipHandle.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/threads/VyrMutex.h"

class VyrPackFile;

class VyrStreamingPackFileDriver : public VyrFileSystemDriver {
 public:
  // Longest entry name kept; longer names are cut to it.
  static constexpr uint32_t kMaxNameLength = 255;

  // Opens `pack_name` (a full name such as "fs:zqcmn.pak") through the file system. A pack that
  // does not open is logged ("Unable to load Packed file %s"); the driver then finds no entries.
  VyrStreamingPackFileDriver(const char* pack_name, int heap, bool indexed);
  // Closes entries still open (with a warning), then the pack.
  ~VyrStreamingPackFileDriver() override;

  // Indexed: the name is in the index. Streaming: opens and closes the entry.
  bool FileExists(const char* path) override;
  // A ZIP_HANDLE, or null: for a mode containing 'w' (logged), an unknown name (logged in
  // streaming mode only) or an entry that cannot be read (logged).
  void* OpenFile(const char* path, const char* mode) override;
  // Stops the entry's threads and frees it. 0; -1 (logged) for a handle this driver did not open.
  int CloseFile(void* handle) override;
  uint32_t Read(void* buffer, uint32_t size, uint32_t count, void* handle) override;
  // Nothing is written: 0.
  uint32_t Write(const void* buffer, uint32_t size, uint32_t count, void* handle) override;
  int Flush(void* handle) override;
  int32_t Tell(void* handle) override;
  // Forward skip from the current position only (see ZIP_HANDLE::Seek).
  int Seek(void* handle, int32_t offset, int origin) override;
  bool IsEndOfFile(void* handle) override;
  uint32_t GetFileSize(void* handle) override;
  // The pack's own attributes with the entry's uncompressed size; false for an entry that is
  // missing or cannot be read.
  bool GetFileAttributes(const char* path, VYR_FILE_ATTRIBUTES& attributes) override;
  // 1 once the entry's data turned out corrupt or cut short, else 0.
  int GetErrorNumber(void* handle) override;
  // Indexed: appends the file name of every index entry whose full path contains `path`
  // (case-sensitive), in index order; the list is not emptied and `extension` is not used.
  // Streaming: appends nothing. True.
  bool GetFilesInDirectory(const char* path, VyrVector<VyrString>& list, const char* extension) override;
  bool EraseFile(const char* path) override;
  bool MakeDirectory(const char* path) override;
  bool RemoveDirectory(const char* path) override;
  VyrString ConvertToNativePath(const char* path) override;

  // Whether lookups go through the index (indexed mode with a readable central directory that
  // gave at least one entry).
  bool UsesIndex() const { return pack_state_ == PackState::Indexed; }

  // What the constructor found. Missing: the pack did not open. Damaged (indexed mode): no end
  // record at the end nor before an archive comment, or a central directory entry that cannot be
  // read, as in a pack cut short; the driver then scans what it can. Scanning: a sound pack read
  // by scanning (streaming mode, an archive comment, or no entry with data). Indexed: UsesIndex().
  enum class PackState { Missing, Damaged, Scanning, Indexed };
  PackState GetPackState() const { return pack_state_; }

 private:
  struct FileIndexEntry {
    VyrString path;  // back-slashes turned into slashes
    uint32_t uncompressed_size = 0;
    uint32_t local_header_offset = 0;
    uint32_t compressed_size = 0;
    uint32_t crc32 = 0;
    uint16_t method = 0;
    uint16_t flags = 0;
  };

  // Reads the central directory into the sorted index and sets the pack state.
  void FindCentralDirectory();
  // Whether an end record lies right before an archive comment that runs to the end of the pack.
  bool EndsWithCommentedEndRecord() const;
  // Where the ZIP64 end records, when present, put the directory: the bounds and the count are
  // replaced. False (with a log line) when the records are there but cannot be read.
  bool ReadZip64End(uint32_t& directory_end, uint64_t& total_entries, uint64_t& directory_offset);
  // The first index entry whose path equals `name` case-insensitively, or null. Later entries of
  // the same path follow it (names that differ only by slashes or case).
  const FileIndexEntry* GetFileIndex(const char* name) const;
  // Makes the entry `name` (any entry for null) current: taken as it is when `name` equals the
  // current name exactly (and, with `exact_offset`, lies at `offset`), else found by reading local
  // headers from `offset` onwards, or only the one at `offset` when `exact_offset`. False on a miss,
  // which forgets the current name; logged, except a name mismatch at an exact offset unless
  // `log_mismatch`.
  bool GetCurrentFile(const char* name, uint32_t offset, bool exact_offset, bool log_mismatch = true);
  // Indexed lookup: the index entry of `name` whose local header names it, made current; null on a
  // miss (logged). The caller holds the lookup lock.
  const FileIndexEntry* GetIndexedFile(const char* name);
  bool MissCurrentFile(const char* name);
  // Finds `name` and describes its data; false when it is missing or cannot be read (logged).
  // Takes the lookup lock.
  bool LocateEntry(const char* name, ZIP_HANDLE::Entry& entry);
  bool CheckReadable(const ZIP_HANDLE::Entry& entry, uint16_t flags) const;

  const int heap_;
  const bool indexed_;
  const VyrString pack_name_;
  std::unique_ptr<VyrPackFile> pack_;
  VYR_FILE_ATTRIBUTES pack_attributes_;

  VyrVector<FileIndexEntry> index_;
  PackState pack_state_ = PackState::Missing;

  VyrMutex lookup_mutex_;  // guards the current entry below
  VyrZipFormat::LocalHeader current_header_;
  char current_name_[kMaxNameLength + 1] = {};
  uint32_t current_header_offset_ = 0;
  uint32_t next_header_offset_ = 0;
  // False after an entry with a data descriptor: where the next header lies is unknown.
  bool next_header_known_ = true;

  VyrMutex handles_mutex_;  // guards open_handles_
  VyrVector<std::unique_ptr<ZIP_HANDLE>> open_handles_;
};
