// VyrAsyncFileReader: the file system's asynchronous read thread ("VyrFileSystem async read") and its
// job queue. The thread sleeps on the job semaphore, runs the head job's read through the file
// system, unlinks it under the queue lock and then marks it done.
//
// States: stopped --Start--> running --Stop--> stopped. Stop wakes and joins the thread, and settles
// every job still queued (count 0, done), so no caller waits for ever; a job queued while stopped is
// settled at once.
//
// Threads: Start and Stop belong to the file system's owner (start-up and shutdown); Queue may be
// called from any thread.
#pragma once

#include <mutex>

#include "engine/VyrCore/files/VyrAsyncReadJob.h"
#include "engine/VyrCore/threads/VyrSemaphore.h"
#include "engine/VyrCore/threads/VyrThread.h"

class VyrAsyncFileReader {
 public:
  VyrAsyncFileReader();
  // Stops the thread.
  ~VyrAsyncFileReader();
  VyrAsyncFileReader(const VyrAsyncFileReader&) = delete;
  VyrAsyncFileReader& operator=(const VyrAsyncFileReader&) = delete;

  // Starts the thread; true when it runs (also when it already ran).
  bool Start();
  void Stop();
  // Appends the job; false (and the job settled with count 0) when the thread is not running.
  bool Queue(VyrAsyncReadJob& job);
  bool IsRunning();

 private:
  static void AsyncReadThread(void* reader);
  void Run();
  // Takes the queue's head; null when the queue is empty. Sets `stop` when the reader is stopping.
  VyrAsyncReadJob* PeekHead(bool& stop);
  void UnlinkHead();
  static void Settle(VyrAsyncReadJob& job, uint32_t count);

  VyrThread async_read_thread_;
  VyrSemaphore job_semaphore_;
  std::mutex queue_mutex_;  // guards everything below
  VyrAsyncReadJob* async_read_queue_head_ = nullptr;
  VyrAsyncReadJob* async_read_queue_tail_ = nullptr;
  bool running_ = false;
};
