// VyrPackFile: the open archive behind a pack driver, shared by the driver's header scans and the
// read threads of every entry it has open. Reads go through the serving driver's positioned read
// when it has one (no shared position: no lock); otherwise the file's one position makes each read
// a seek and a read under the one mutex.
//
// The file is opened through the engine file system (a full name such as "fs:zqcmn.pak"), so the
// driver that serves it must outlive this object.
#pragma once

#include <cstdint>

#include "engine/VyrCore/threads/VyrMutex.h"

struct VyrFile;

class VyrPackFile {
 public:
  // Opens `name` with mode "rb". A pack that does not open stays closed: every read gives 0 bytes.
  explicit VyrPackFile(const char* name);
  // Closes the file.
  ~VyrPackFile();

  VyrPackFile(const VyrPackFile&) = delete;
  VyrPackFile& operator=(const VyrPackFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // Size in bytes, measured when the file was opened; 0 when closed.
  uint32_t Size() const { return size_; }

  // Copies up to `size` bytes from `offset` into `buffer` and returns how many arrived: fewer at
  // the end of the file, 0 when the offset cannot be reached. Any thread.
  uint32_t ReadAt(uint32_t offset, void* buffer, uint32_t size);

 private:
  VyrFile* file_ = nullptr;
  uint32_t size_ = 0;
  bool positioned_ = false;  // the driver reads at an offset
  VyrMutex mutex_;           // guards the position when it does not
};
