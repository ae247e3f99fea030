// Reading whole files, and files from outside with a bound.
#include "platform/plat/files/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace plat {
namespace {

// Closes the descriptor it holds.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

std::optional<std::string> readFileContents(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream contents;
  // An empty file inserts nothing, which sets failbit on contents but is no error.
  if (stream.peek() != std::ifstream::traits_type::eof()) contents << stream.rdbuf();
  if (stream.bad() || contents.fail()) return std::nullopt;
  return contents.str();
}

BoundedFile readRegularFile(const std::filesystem::path& path, std::size_t maximumBytes) {
  using Status = BoundedFile::Status;
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return {Status::Missing, {}};
  struct stat facts = {};
  if (::fstat(file.get(), &facts) != 0) return {Status::Failed, {}};
  if (!S_ISREG(facts.st_mode)) return {Status::NotRegular, {}};
  std::string contents;
  char buffer[64 * 1024];
  while (true) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {Status::Failed, {}};
    if (got == 0) return {Status::Read, std::move(contents)};
    if (contents.size() + static_cast<std::size_t>(got) > maximumBytes) return {Status::TooLong, {}};
    contents.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace plat
