// VyrPackFile: positioned reads of the pack through the engine file system, one at a time.
#include "engine/VyrCore/files/VyrPackFile.h"

#include <cstdint>
#include <limits>

#include "engine/VyrCore/files/VyrFileSystem.h"

VyrPackFile::VyrPackFile(const char* name) : file_(VyrFileSystem::OpenFile(name, "rb")) {
  if (file_ == nullptr) return;
  size_ = VyrFileSystem::GetFileSize(file_);
  positioned_ = VyrFileSystem::ReadAt(file_, 0, nullptr, 0) == 0;
}

VyrPackFile::~VyrPackFile() {
  if (file_ != nullptr) VyrFileSystem::CloseFile(file_);
}

uint32_t VyrPackFile::ReadAt(uint32_t offset, void* buffer, uint32_t size) {
  if (positioned_) {
    const int64_t read = VyrFileSystem::ReadAt(file_, offset, buffer, size);
    return read > 0 ? static_cast<uint32_t>(read) : 0;
  }
  // File offsets are signed 32-bit in the file system.
  if (file_ == nullptr || offset > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return 0;
  mutex_.Lock();
  uint32_t read = 0;
  if (VyrFileSystem::Seek(file_, static_cast<int32_t>(offset), VyrFileSystemDriver::kSeekFromStart) == 0) {
    read = VyrFileSystem::Read(buffer, 1, size, file_);
  }
  mutex_.Unlock();
  return read;
}
