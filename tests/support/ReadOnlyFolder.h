// Test support: while alive, no entry of the folder can be made, renamed or removed, as in a
// read-only folder (files already in it can still be written in place). Root, whom permissions do
// not stop, gets the folder's immutable attribute; other users lose the folder's write permission.
// applied() tells whether either took hold.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
    if (::geteuid() != 0) {
      struct stat status {};
      if (::stat(folder_.c_str(), &status) == 0 && ::chmod(folder_.c_str(), 0555) == 0) {
        mode_ = status.st_mode & 07777;
        applied_ = true;
      }
      return;
    }
    applied_ = SetImmutable(true);
    immutable_ = applied_;
  }
  ~ReadOnlyFolder() {
    if (immutable_) {
      SetImmutable(false);
    } else if (applied_) {
      ::chmod(folder_.c_str(), mode_);
    }
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool applied() const { return applied_; }

 private:
  bool SetImmutable(bool on) const {
    const int descriptor = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    int flags = 0;
    bool set = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    set = set && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(descriptor);
    return set;
  }

  std::filesystem::path folder_;
  mode_t mode_ = 0;
  bool applied_ = false;
  bool immutable_ = false;
};

}  // namespace test_support
