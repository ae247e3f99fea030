// ZDPresenceThread: cancellation and the hand-over of work to the presence thread's run loop.
#include "core/ZDPresenceThread.h"

void ZDPresenceThread::cancel() {
  cancelled_ = true;
  // Waking with an empty task makes the thread's wait return and its loop test the flag.
  perform([] {});
}

void ZDPresenceThread::attachCurrentRunLoop() {
  std::lock_guard lock(mutex_);
  runLoop_ = ns::Ref<ns::RunLoop>(&ns::RunLoop::current());
}

void ZDPresenceThread::detachRunLoop() {
  std::lock_guard lock(mutex_);
  runLoop_ = nullptr;
}

bool ZDPresenceThread::perform(ns::RunLoop::Task task) {
  std::lock_guard lock(mutex_);
  if (!runLoop_) return false;
  runLoop_->perform(std::move(task));
  return true;
}
