// FuzzInputDriver: a file-system driver that serves one read-only file, under the name given at
// construction, whose bytes are the current fuzz input. Readers use one handle at a time (the pack
// driver reads under its own lock), so one position is enough. Shared by the fuzz targets that
// read their input through the engine file system.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystemDriver.h"

class FuzzInputDriver : public VyrFileSystemDriver {
 public:
  explicit FuzzInputDriver(std::string name) : name_(std::move(name)) {}
  void SetBytes(const uint8_t* data, size_t size) { bytes_.assign(data, data + size); }

  void* OpenFile(const char* path, const char* mode) override {
    if (name_.compare(path) != 0 || std::strchr(mode, 'w') != nullptr) return nullptr;
    position_ = 0;
    return this;
  }
  int CloseFile(void*) override { return 0; }
  uint32_t Read(void* buffer, uint32_t size, uint32_t count, void*) override {
    if (size == 0 || position_ >= bytes_.size()) return 0;
    const size_t elements = std::min<size_t>(count, (bytes_.size() - position_) / size);
    std::memcpy(buffer, bytes_.data() + position_, elements * size);
    position_ += elements * size;
    return static_cast<uint32_t>(elements);
  }
  uint32_t Write(const void*, uint32_t, uint32_t, void*) override { return 0; }
  int Flush(void*) override { return 0; }
  int32_t Tell(void*) override { return static_cast<int32_t>(position_); }
  int Seek(void*, int32_t offset, int origin) override {
    const int64_t base = origin == kSeekFromStart     ? 0
                         : origin == kSeekFromCurrent ? static_cast<int64_t>(position_)
                                                      : static_cast<int64_t>(bytes_.size());
    if (base + offset < 0) return -1;
    position_ = static_cast<size_t>(base + offset);
    return 0;
  }
  bool IsEndOfFile(void*) override { return position_ >= bytes_.size(); }
  uint32_t GetFileSize(void*) override { return static_cast<uint32_t>(bytes_.size()); }
  bool GetFileAttributes(const char* path, VYR_FILE_ATTRIBUTES& attributes) override {
    if (name_.compare(path) != 0) return false;
    attributes.size = static_cast<uint32_t>(bytes_.size());
    return true;
  }
  int GetErrorNumber(void*) override { return 0; }
  bool GetFilesInDirectory(const char*, VyrVector<VyrString>&, const char*) override { return false; }
  bool EraseFile(const char*) override { return false; }
  bool MakeDirectory(const char*) override { return false; }
  bool RemoveDirectory(const char*) override { return false; }
  VyrString ConvertToNativePath(const char* path) override { return VyrString(path); }

 private:
  std::string name_;
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};
