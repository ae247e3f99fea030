// Reading files with a bound, and only regular files.
#include "platform/plat/files/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/plat/files/FileKind.h"

namespace plat {
namespace {

// Closes the descriptor it holds.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  // A copy would close the same descriptor number twice, and by then the number might belong to
  // another file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    // A failed open is held as a negative number and needs no close.
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

BoundedFile readRegularFile(const std::filesystem::path& path, std::size_t maximumBytes) {
  using Status = BoundedFile::Status;
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    // ENOTDIR means that a parent in the path is not a folder, so nothing can be there; a
    // permission error leaves absent false.
    return {Status::Missing, {}, std::strerror(error), error == ENOENT || error == ENOTDIR};
  }
  struct stat facts = {};
  // Asks the open descriptor, not the path, so the kind tested is that of the file being read even
  // if the path is replaced meanwhile.
  if (::fstat(file.get(), &facts) != 0) return {Status::Failed, {}, std::strerror(errno)};
  if (!S_ISREG(facts.st_mode)) return {Status::NotRegular, {}, describeFileKind(facts.st_mode)};
  std::string contents;
  char buffer[64 * 1024];
  while (true) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {Status::Failed, {}, std::strerror(errno)};
    if (got == 0) return {Status::Read, std::move(contents)};
    // Tested before appending, so contents never outgrows the bound. With a bound of 100000, a
    // first read of 65536 bytes fits and a second of the same size makes 131072: TooLong. Exactly
    // 100000 bytes pass.
    if (contents.size() + static_cast<std::size_t>(got) > maximumBytes)
      return {Status::TooLong, {}, "it is longer than " + std::to_string(maximumBytes) + " bytes"};
    contents.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<std::string> readFileContents(const std::filesystem::path& path) {
  BoundedFile file = readRegularFile(path, kSmallFileMaximumBytes);
  if (file.status != BoundedFile::Status::Read) return std::nullopt;
  return std::move(file.contents);
}

}  // namespace plat
