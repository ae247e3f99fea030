// EventLogFile: the checks at the start, the held descriptor and the write at the end.
#include "game/app/EventLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "game/app/RunInputs.h"
#include "platform/plat/files/OwnFile.h"

namespace {

// Closes `descriptor` (when open) and says in one line why the event log `file` is refused.
std::nullptr_t Refused(const std::filesystem::path& file, int descriptor, const char* verdict,
                       const std::string& why) {
  if (descriptor >= 0) ::close(descriptor);
  std::fprintf(stderr, "game: the event log %s %s: %s\n", file.c_str(), verdict, why.c_str());
  return nullptr;
}

}  // namespace

std::unique_ptr<EventLogFile> EventLogFile::Open(const std::filesystem::path& file, const RunInputs& inputs) {
  std::string problem;
  // Reached as spelt (through links, /dev/fd/N too) and emptied only once it is known to be no input.
  const int descriptor = plat::openOwnFile(file, O_WRONLY | O_CREAT, 0644, problem, plat::OtherNames::Kept,
                                           plat::LinkInPlace::Followed);
  if (descriptor < 0) return Refused(file, descriptor, "cannot be written", problem);
  // The descriptor's own facts: what was opened, whatever the name meant a moment before.
  struct stat facts {};
  if (::fstat(descriptor, &facts) != 0)
    return Refused(file, descriptor, "cannot be written", std::strerror(errno));
  if (const std::string input = inputs.InputSharingFile(facts); !input.empty())
    return Refused(file, descriptor, "cannot be used", "it is " + input);
  if (::ftruncate(descriptor, 0) != 0)
    return Refused(file, descriptor, "cannot be written", std::strerror(errno));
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
