// VyrFileSystem: the engine's static file system. A file is named by a driver name, a colon and a
// path within that driver ("fs:data/a.txt", "zqcmn:fonts/x.xds"), or by a relative name that is
// tried after each search path in order. The file system keeps the driver table (10 drivers), the
// search paths, a cache of the last 10 relative names it resolved, a fixed table of 32 open files,
// and the asynchronous read thread; every operation on an open file goes to the driver that opened
// it.
//
// Driver prefixes are compared over their own length: "f:a" reaches a driver named "fs". Full names
// built from a search path are cut to kMaxNameLength characters.
//
// Life cycle: Initialise (empty tables, read thread started) -> AddDriver / AddSearchPath ... ->
// Cleanup (read thread stopped, files still open closed, drivers deleted last-registered first,
// search paths released). Drivers belong to the file system from a successful AddDriver on.
//
// Threads: the driver table, the open-file table, the name cache and the search paths are guarded
// by one lock, never held while a driver runs, so files may be opened and closed from several
// threads. One open file is used by one thread at a time. Search paths are interned in the global
// string pool (VyrGlobalStringPool, which must exist before the first one is added), so changing
// them belongs to the main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/files/VyrAsyncReadJob.h"
#include "engine/VyrCore/files/VyrFile.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/files/VyrFileSystemDriver.h"

class VyrFileSystem {
 public:
  static constexpr int kMaxDrivers = 10;
  static constexpr int kMaxDriverNameLength = 15;
  static constexpr int kMaxOpenFiles = 32;
  static constexpr int kNameCacheSize = 10;
  // Longest full name tried through a search path, and longest name the name cache keeps.
  static constexpr int kMaxNameLength = 255;

  // Called after every successful open with 0 and the resolved full name.
  using FileOpenedCallback = void (*)(int, VyrFilePath*);

  VyrFileSystem() = delete;

  // Empties the name cache, the open-file table and the driver table and starts the read thread.
  // Drivers still registered from an earlier run are deleted. Returns true.
  static bool Initialise();
  static void Cleanup();

  // Registers `driver` under `name` (cut to 15 characters); the file system owns it until Cleanup.
  // False when a driver of that name exists or all 10 slots are taken: the driver is then deleted
  // at once, before anything was opened through it.
  static bool AddDriver(const char* name, std::unique_ptr<VyrFileSystemDriver> driver);

  // Appends, or inserts before position `index` (clamped to the list), a search path unless it is
  // already listed. Each change, and ClearSearchPaths, empties the name cache.
  static void AddSearchPath(const char* path);
  static void InsertSearchPath(int index, const char* path);
  static void ClearSearchPaths();
  // The search paths in search order.
  static VyrVector<VyrString> GetSearchPaths();

  // The driver of a full name and, through `path` (when given), the text after its first colon;
  // null (and `path` untouched) for a name without a colon or with an unknown prefix.
  static VyrFileSystemDriver* GetDriverAndPath(const char* name, const char** path);

  // True when the file exists under its full name or after a search path; `found` (when given)
  // receives the full name that answered.
  static bool FileExists(const VyrFilePath& path, VyrFilePath* found = nullptr);
  // The attributes from the driver that holds the file; false when it is not found.
  static bool GetFileAttributes(const VyrFilePath& path, VYR_FILE_ATTRIBUTES& attributes);

  // Opens a file with an fopen-style mode. Returns a record of the open-file table, or null: with
  // the log line "Unable to open file '%s'" (unless switched off) when no driver opened it, and
  // without a log line when all 32 records are in use. `opened` (when given) receives the full name
  // that was opened. The flag has no effect.
  static VyrFile* OpenFile(const char* name, const char* mode, bool flag = false,
                           VyrFilePath* opened = nullptr);
  static VyrFile* OpenFile(const VyrFilePath& path, const char* mode, bool flag = false,
                           VyrFilePath* opened = nullptr);
  // Closes the file and frees its record; true when the driver reported success. The record must
  // not be used afterwards.
  static bool CloseFile(VyrFile* file);

  // Forwarded to the file's driver. On a null or closed file they log and fail: 0 elements, -1 for
  // Seek and Tell, a non-zero Flush, size 0.
  static uint32_t Read(void* buffer, uint32_t size, uint32_t count, VyrFile* file);
  static uint32_t Write(const void* buffer, uint32_t size, uint32_t count, VyrFile* file);
  static int Seek(VyrFile* file, int32_t offset, int origin);
  // The driver's positioned read (see VyrFileSystemDriver::ReadAt); -1 as well on a null or closed
  // file.
  static int64_t ReadAt(VyrFile* file, uint64_t offset, void* buffer, uint32_t size);
  static int32_t Tell(VyrFile* file);
  static int Flush(VyrFile* file);
  static uint32_t GetFileSize(VyrFile* file);

  // Hands a read to the asynchronous read thread (see VyrAsyncReadJob). False, with the job settled
  // as having read nothing, when the thread is not running.
  static bool QueueAsyncRead(VyrAsyncReadJob& job);
  static bool IsAsyncReadThreadRunning();

  // Whether a failed open is logged; initially true.
  static void SetShowMissingFileError(bool show);
  // The file-opened hook; null (the initial value) for none.
  static void SetFileOpenedCallback(FileOpenedCallback callback);

  // Records of the open-file table in use, for diagnostics and tests.
  static int CountOpenFiles();
};
