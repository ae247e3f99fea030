// plat::OperationQueue: the worker loop.
#include "platform/plat/threads/OperationQueue.h"

namespace plat {

// The worker sleeps in work() until add() queues an operation or the destructor sets stopping_.
// mutex_ guards the deque and both flags.
OperationQueue::OperationQueue() : worker_([this] { work(); }) {}

OperationQueue::~OperationQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void OperationQueue::add(Operation operation) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(operation));
  }
  wake_.notify_one();
}

bool OperationQueue::isBusy() const {
  std::lock_guard lock(mutex_);
  return running_ || !waiting_.empty();
}

void OperationQueue::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    Operation operation = std::move(waiting_.front());
    waiting_.pop_front();
    // Set under the same lock as the pop, so isBusy() sees no gap between waiting and running.
    running_ = true;
    // Unlocked so that the operation itself may call add() or isBusy().
    lock.unlock();
    operation();
    lock.lock();
    running_ = false;
  }
}

}  // namespace plat
