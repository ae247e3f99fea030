// VyrThread: a POSIX thread with a 64 KiB stack and a settable scheduling priority.
//
// States: kNeverStarted --Start--> kRunning --entry returns--> kFinished --Start--> kRunning ...
// Start, SetPriority and Wait are called by the thread object's owner only. The owner stops a
// running body by its own protocol (a flag and a semaphore signal) and then calls Wait.
#pragma once

#include <pthread.h>

#include <memory>

class VyrThread {
 public:
  enum State : int { kNeverStarted = 0, kRunning = 1, kFinished = 2 };

  // The heap id is accepted for the engine's allocation convention; nothing is allocated from it.
  explicit VyrThread(int heap);
  // Neither joins nor stops a running body: the body keeps its own reference to the shared record,
  // and an unjoined thread is detached so that its resources go when the body returns.
  ~VyrThread();

  VyrThread(const VyrThread&) = delete;
  VyrThread& operator=(const VyrThread&) = delete;

  // Runs entry(argument) on a new thread. True when the thread was created, or when a thread of this
  // object is already running (then nothing changes); false when creation failed (state unchanged).
  // A finished thread that was not waited for is joined before the new one starts.
  // The name and priority arguments are not applied; the priority comes from SetPriority.
  bool Start(void (*entry)(void*), void* argument, const char* name, int priority);

  // Stores the POSIX scheduling priority for this and later starts and applies it, under the
  // thread's current policy, to a thread that has not been waited for. A priority that the
  // scheduler refuses (any non-zero value under SCHED_OTHER, or one needing privileges) is ignored.
  void SetPriority(int priority);

  // Blocks until the entry has returned. Returns at once when no thread is left to join.
  void Wait();

  State GetState() const;

 private:
  struct Record;

  // Thread body: takes over a heap-held reference to the record, runs the entry, marks finished.
  static void* RunBody(void* start_reference);

  std::shared_ptr<Record> record_;
};
