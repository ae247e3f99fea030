// VyrFile: one record of the file system's fixed table of open files. Callers hold pointers into
// that table; every field belongs to VyrFileSystem, which sets and clears them under its lock.
#pragma once

class VyrFileSystemDriver;

struct VyrFile {
  // The driver that opened the file (not owned), null while the record is free.
  VyrFileSystemDriver* driver = nullptr;
  // The driver's native handle, null while the record is free.
  void* handle = nullptr;
  bool in_use = false;
};
