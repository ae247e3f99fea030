// EventLogFile: the checks at the start, the held descriptor and the write at the end.
#include "game/app/EventLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/app/RunInputs.h"
#include "platform/plat/files/FileKind.h"

namespace {

// Why a file of these facts cannot take the event log; empty when it can.
std::string Unwritable(const struct stat& facts) {
  return S_ISREG(facts.st_mode) ? std::string() : plat::describeFileKind(facts.st_mode);
}

}  // namespace

std::unique_ptr<EventLogFile> EventLogFile::Open(const std::filesystem::path& file, const RunInputs& inputs) {
  struct stat facts {};
  // Refused by what it is before it is opened: opening a FIFO or a device may wait or act.
  std::string problem = ::stat(file.c_str(), &facts) == 0 ? Unwritable(facts) : std::string();
  int descriptor = -1;
  if (problem.empty()) {
    descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (descriptor < 0) problem = std::strerror(errno);
  }
  // The descriptor's own facts: what was opened, whatever the name meant a moment before.
  if (descriptor >= 0) problem = ::fstat(descriptor, &facts) == 0 ? Unwritable(facts) : std::strerror(errno);
  if (!problem.empty()) {
    if (descriptor >= 0) ::close(descriptor);
    std::fprintf(stderr, "game: the event log %s cannot be written: %s\n", file.c_str(), problem.c_str());
    return nullptr;
  }
  if (const std::string input = inputs.SameFileAs(facts); !input.empty()) {
    ::close(descriptor);
    std::fprintf(stderr, "game: the event log %s cannot be used: it is %s\n", file.c_str(), input.c_str());
    return nullptr;
  }
  if (::ftruncate(descriptor, 0) != 0) {
    std::fprintf(stderr, "game: the event log %s cannot be written: %s\n", file.c_str(),
                 std::strerror(errno));
    ::close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<EventLogFile>(new EventLogFile(file, descriptor));
}

EventLogFile::~EventLogFile() { ::close(descriptor_); }

bool EventLogFile::Write(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  bool written = ::ftruncate(descriptor_, 0) == 0;
  for (std::size_t at = 0; written && at < text.size();) {
    const ssize_t count = ::pwrite(descriptor_, text.data() + at, text.size() - at, static_cast<off_t>(at));
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) at += static_cast<std::size_t>(count);
  }
  if (!written) std::fprintf(stderr, "game: the event log %s cannot be written\n", file_.c_str());
  return written;
}
