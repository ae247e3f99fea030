// VyrStreamFile: forwards each stream operation to the file system's open file.
#include "engine/VyrCore/files/VyrStreamFile.h"

#include <algorithm>
#include <cstdint>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"

namespace {
// Holds one record of the file system's open-file table and passes the stream calls on to it.
// file_ is null whenever nothing is open: Read and Write test for that here, while Seek, Tell and
// Size let the file system refuse the null.
constexpr unsigned long kMaxTransfer = UINT32_MAX;
}  // namespace

VyrStreamFile::VyrStreamFile(const VyrFilePath& path, const char* mode) {
  file_ = VyrFileSystem::OpenFile(path, mode, true);
}

VyrStreamFile::~VyrStreamFile() { Close(); }

bool VyrStreamFile::Open(const VyrFilePath& path, const char* mode) {
  Close();
  file_ = VyrFileSystem::OpenFile(path, mode, true);
  return file_ != nullptr;
}

void VyrStreamFile::Close() {
  if (file_ == nullptr) return;
  VyrFileSystem::CloseFile(file_);
  file_ = nullptr;
}

bool VyrStreamFile::Seek(long offset, long whence) {
  // Checked before narrowing: where long has 64 bits, 2147483648 would otherwise turn into
  // -2147483648.
  if (offset < INT32_MIN || offset > INT32_MAX) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrStreamFile::Seek - offset %ld is out of range", offset);
    return false;
  }
  return VyrFileSystem::Seek(file_, static_cast<int32_t>(offset), static_cast<int>(whence)) == 0;
}

long VyrStreamFile::Tell() { return VyrFileSystem::Tell(file_); }

unsigned long VyrStreamFile::Size() { return VyrFileSystem::GetFileSize(file_); }

unsigned long VyrStreamFile::Read(char* dest, unsigned long count) {
  if (file_ == nullptr) return 0;
  // Where unsigned long has 64 bits, a count of 4294967296 would narrow to 0; capped, it asks for
  // 4294967295 bytes, so callers must go by the returned count.
  return VyrFileSystem::Read(dest, 1, static_cast<uint32_t>(std::min(count, kMaxTransfer)), file_);
}

unsigned long VyrStreamFile::Write(const char* src, unsigned long count) {
  if (file_ == nullptr) return 0;
  return VyrFileSystem::Write(src, 1, static_cast<uint32_t>(std::min(count, kMaxTransfer)), file_);
}

bool VyrStreamFile::IsReadReady() { return file_ != nullptr; }

bool VyrStreamFile::IsWriteReady() { return file_ != nullptr; }
