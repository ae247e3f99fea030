// ZDPresenceThread: the presence thread as the service sees it from either side: whether it was
// cancelled, and the run loop it runs, on which other threads perform work. The service creates it
// on the main thread before the thread starts; the thread attaches its run loop when it begins (work
// performed before then waits for it) and detaches it when it ends (work is refused from then on).
// Thread-safe.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/RunLoop.h"

class ZDPresenceThread final : public ns::Object {
 public:
  bool isCancelled() const { return cancelled_.load(); }
  // Marks the thread cancelled and wakes its run loop, so that its loop ends.
  void cancel();

  // On the thread: makes the calling thread's run loop the one work is performed on, and hands it
  // the work that waited.
  void attachCurrentRunLoop();
  // On the thread, as it ends: no work is performed on it any more.
  void detachRunLoop();
  // Posts the task to the thread's run loop (or keeps it until the loop is attached); false once the
  // thread has ended.
  bool perform(ns::RunLoop::Task task);

 private:
  enum class State { Starting, Running, Ended };

  ~ZDPresenceThread() override = default;

  std::atomic<bool> cancelled_ = false;
  std::mutex mutex_;
  State state_ = State::Starting;
  ns::Ref<ns::RunLoop> runLoop_;
  std::vector<ns::RunLoop::Task> waiting_;
};
