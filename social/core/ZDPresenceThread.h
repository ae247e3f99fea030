// ZDPresenceThread: the presence thread as the service sees it from either side: whether it was
// cancelled, and the run loop it runs, on which other threads perform work. The service creates it
// on the main thread before the thread starts; the thread attaches its run loop when it begins and
// detaches it when it ends. Thread-safe.
#pragma once

#include <atomic>
#include <mutex>

#include "ns/Object.h"
#include "ns/Ref.h"
#include "ns/RunLoop.h"

class ZDPresenceThread final : public ns::Object {
 public:
  bool isCancelled() const { return cancelled_.load(); }
  // Marks the thread cancelled and wakes its run loop, so that its loop ends.
  void cancel();

  // On the thread: makes the calling thread's run loop the one work is performed on.
  void attachCurrentRunLoop();
  // On the thread, as it ends: no work is performed on it any more.
  void detachRunLoop();
  // Posts the task to the thread's run loop; false when none is attached.
  bool perform(ns::RunLoop::Task task);

 private:
  ~ZDPresenceThread() override = default;

  std::atomic<bool> cancelled_ = false;
  std::mutex mutex_;
  ns::Ref<ns::RunLoop> runLoop_;
};
