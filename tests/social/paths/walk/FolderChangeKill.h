// FolderChangeKill: kills a process (SIGKILL) at the N-th change it makes to a folder's files, as a
// crash or a power cut would leave them: between two writes, whatever the process was doing. For a
// build whose statements the walk cannot count (a game's Release build). A change is a file made,
// written, closed after writing, renamed in or removed, seen by inotify; the log ("log.txt") is left
// out, its lines being no change of the player's data. A thread of its own watches; the destructor
// ends it. Not thread-safe.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace paths {

class FolderChangeKill {
 public:
  // Watches the folder from now on; nothing is killed while no process is named.
  FolderChangeKill(const std::filesystem::path& folder, long atChange);
  ~FolderChangeKill();
  FolderChangeKill(const FolderChangeKill&) = delete;
  FolderChangeKill& operator=(const FolderChangeKill&) = delete;

  // The process to kill from now on (the count goes on from the changes seen before).
  void watch(pid_t process) { process_ = process; }
  // Whether the kill was sent.
  bool killed() const { return killed_; }

 private:
  void run();

  long atChange_;
  int notify_ = -1;
  int stop_ = -1;  // an eventfd the destructor signals
  std::atomic<pid_t> process_{0};
  std::atomic<bool> killed_{false};
  std::thread thread_;
};

}  // namespace paths
