// Helpers of the file tests: an in-memory driver that records what it is asked, temporary
// directories, whole-file reads and writes, and a log capture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystemDriver.h"
#include "tests/support/VyrLogCapture.h"

namespace file_test {

// Files held in a map of name to bytes. Every path the driver is asked to open is recorded, as are
// the number of reads, seeks and closes.
class MemoryFileDriver : public VyrFileSystemDriver {
 public:
  // Refers to the file by name, so several handles on one file see the same bytes while each keeps
  // its own position.
  struct Handle {
    std::string name;
    std::size_t position = 0;
  };

  // When a log is given, the destructor appends the driver's name to it, which lets a test see
  // when and in what order drivers die. The log is not owned and must outlive the driver.
  explicit MemoryFileDriver(std::vector<std::string>* destroyed_log = nullptr, std::string name = "")
      : destroyed_log_(destroyed_log), name_(std::move(name)) {}
  ~MemoryFileDriver() override {
    if (destroyed_log_ != nullptr) destroyed_log_->push_back(name_);
  }

  void* OpenFile(const char* path, const char* mode) override {
    // Recorded before the lookup, so failed attempts are listed too.
    open_attempts.emplace_back(path);
    // A mode with "w" creates the file or empties it; with any other mode a missing file gives
    // null.
    if (std::strchr(mode, 'w') != nullptr) {
      files[path].clear();
    } else if (files.count(path) == 0) {
      return nullptr;
    }
    // Each handle is allocated on its own, so the pointer handed out stays valid when the vector
    // grows or other handles are closed.
    handles_.push_back(std::make_unique<Handle>(Handle{path, 0}));
    return handles_.back().get();
  }
  int CloseFile(void* handle) override {
    // Counted even when the handle turns out to be unknown and -1 is returned.
    ++closes;
    for (auto it = handles_.begin(); it != handles_.end(); ++it) {
      if (it->get() == handle) {
        handles_.erase(it);
        return 0;
      }
    }
    return -1;
  }
  uint32_t Read(void* buffer, uint32_t size, uint32_t count, void* handle) override {
    ++reads;
    Handle& h = *static_cast<Handle*>(handle);
    const std::string& data = files[h.name];
    // A size of 0 would divide by zero below, and a position past the end would wrap the unsigned
    // subtraction.
    if (size == 0 || h.position >= data.size()) return 0;
    // Only whole elements are copied: with 10 bytes left, a size of 4 and a count of 3, two
    // elements are read, the position moves by 8 and the last 2 bytes stay unread.
    const std::size_t elements = std::min<std::size_t>(count, (data.size() - h.position) / size);
    std::memcpy(buffer, data.data() + h.position, elements * size);
    h.position += elements * size;
    return static_cast<uint32_t>(elements);
  }
  uint32_t Write(const void* buffer, uint32_t size, uint32_t count, void* handle) override {
    Handle& h = *static_cast<Handle*>(handle);
    std::string& data = files[h.name];
    // Widened before multiplying, so the product does not overflow 32 bits.
    const std::size_t bytes = static_cast<std::size_t>(size) * count;
    // Grows the file only when the write passes its end; a gap left by an earlier seek is filled
    // with zero bytes.
    if (data.size() < h.position + bytes) data.resize(h.position + bytes);
    std::memcpy(data.data() + h.position, buffer, bytes);
    h.position += bytes;
    return count;
  }
  int Flush(void*) override {
    ++flushes;
    return 0;
  }
  int32_t Tell(void* handle) override { return static_cast<int32_t>(static_cast<Handle*>(handle)->position); }
  int Seek(void* handle, int32_t offset, int origin) override {
    ++seeks;
    Handle& h = *static_cast<Handle*>(handle);
    // An origin that is neither the start nor the current position counts from the end of the
    // file.
    const long base = origin == kSeekFromStart     ? 0
                      : origin == kSeekFromCurrent ? static_cast<long>(h.position)
                                                   : static_cast<long>(files[h.name].size());
    // A target before the start is refused and the position kept, while one past the end is
    // accepted.
    if (base + offset < 0) return -1;
    h.position = static_cast<std::size_t>(base + offset);
    return 0;
  }
  bool IsEndOfFile(void* handle) override {
    Handle& h = *static_cast<Handle*>(handle);
    // True as soon as the position reaches the size, unlike C's feof, which needs a read to fail
    // first.
    return h.position >= files[h.name].size();
  }
  uint32_t GetFileSize(void* handle) override {
    return static_cast<uint32_t>(files[static_cast<Handle*>(handle)->name].size());
  }
  bool GetFileAttributes(const char* path, VYR_FILE_ATTRIBUTES& attributes) override {
    if (files.count(path) == 0) return false;
    attributes.size = static_cast<uint32_t>(files[path].size());
    attributes.driver_defined[0] = 7;
    return true;
  }
  int GetErrorNumber(void*) override { return 0; }
  bool GetFilesInDirectory(const char*, VyrVector<VyrString>&, const char*) override { return false; }
  bool EraseFile(const char* path) override { return files.erase(path) == 1; }
  bool MakeDirectory(const char*) override { return false; }
  bool RemoveDirectory(const char*) override { return false; }
  VyrString ConvertToNativePath(const char* path) override { return VyrString(path); }

  std::size_t OpenHandles() const { return handles_.size(); }

  std::map<std::string, std::string> files;
  std::vector<std::string> open_attempts;
  int reads = 0;
  int seeks = 0;
  int closes = 0;
  int flushes = 0;

 private:
  std::vector<std::unique_ptr<Handle>> handles_;
  std::vector<std::string>* destroyed_log_;
  std::string name_;
};

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDirectory {
 public:
  TempDirectory() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vyrfiles-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDirectory() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the directory while the other object still uses it.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  std::filesystem::path path_;
};

inline std::vector<std::string> ToStrings(const VyrVector<VyrString>& texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

inline void WriteWholeFile(const std::string& path, const std::string& contents) {
  // An output stream does not create missing directories, so the parents are made first.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

using LogCapture = test_support::VyrLogCapture;

}  // namespace file_test
