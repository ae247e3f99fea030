// FolderChangeKill: a SIGKILL at the N-th change of a folder, seen through inotify.
#include "tests/social/paths/walk/FolderChangeKill.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace paths {
namespace {

// A file created, written once and closed counts as three changes: create, modify, close. The
// kernel merges identical successive events not yet read, so a burst of writes may count once.
constexpr uint32_t kChanges = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE;

}  // namespace

FolderChangeKill::FolderChangeKill(const std::filesystem::path& folder, long atChange) : atChange_(atChange) {
  notify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  stop_ = ::eventfd(0, EFD_CLOEXEC);
  if (notify_ < 0 || stop_ < 0 || ::inotify_add_watch(notify_, folder.c_str(), kChanges) < 0) {
    // The reason is read before the closes below, which may overwrite errno.
    const std::string reason = std::strerror(errno);
    if (notify_ >= 0) ::close(notify_);
    if (stop_ >= 0) ::close(stop_);
    throw std::runtime_error("cannot watch " + folder.string() + " for changes: " + reason);
  }
  // Started last, once both descriptors are valid: run() uses them at once, and a throw above
  // leaves no thread to join.
  thread_ = std::thread([this] { run(); });
}

FolderChangeKill::~FolderChangeKill() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
  // The thread polls both descriptors until it returns, so they are closed only after the join.
  thread_.join();
  ::close(notify_);
  ::close(stop_);
}

void FolderChangeKill::run() {
  long seen = 0;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    pollfd waiting[] = {{notify_, POLLIN, 0}, {stop_, POLLIN, 0}};
    // After an interrupted poll both revents are still 0, and the non-blocking read below then
    // finds either events or nothing; a count of -1 skips the loop.
    if (::poll(waiting, 2, -1) < 0 && errno != EINTR) return;
    if (waiting[1].revents != 0) return;
    const ssize_t count = ::read(notify_, buffer, sizeof buffer);
    for (ssize_t at = 0; at < count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->len != 0 && std::strcmp(event->name, "log.txt") == 0) continue;
      const pid_t process = process_;
      // Changes seen while no process is named are not counted, and killed_ keeps it to one kill.
      if (process > 0 && ++seen == atChange_ && !killed_) {
        ::kill(process, SIGKILL);
        killed_ = true;
      }
    }
  }
}

}  // namespace paths
