// ZDPresenceThread: cancellation and the hand-over of work to the presence thread's run loop.
#include "social/core/presence/ZDPresenceThread.h"

void ZDPresenceThread::cancel() {
  cancelled_ = true;
  // Waking with an empty task makes the thread's wait return and its loop test the flag.
  perform([] {});
}

void ZDPresenceThread::attachCurrentRunLoop() {
  std::lock_guard lock(mutex_);
  runLoop_ = ns::Ref<ns::RunLoop>(&ns::RunLoop::current());
  state_ = State::Running;
  for (ns::RunLoop::Task& task : waiting_) runLoop_->perform(std::move(task));
  waiting_.clear();
}

void ZDPresenceThread::detachRunLoop() {
  std::lock_guard lock(mutex_);
  state_ = State::Ended;
  runLoop_ = nullptr;
}

bool ZDPresenceThread::perform(ns::RunLoop::Task task) {
  std::lock_guard lock(mutex_);
  switch (state_) {
    case State::Starting:
      waiting_.push_back(std::move(task));
      return true;
    case State::Running:
      runLoop_->perform(std::move(task));
      return true;
    case State::Ended:
      break;
  }
  return false;
}
