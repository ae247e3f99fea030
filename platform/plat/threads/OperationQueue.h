// plat::OperationQueue: runs operations one at a time, in the order queued, on one worker thread of
// its own (the platform's operation queue limited to one concurrent operation). Results go back to
// callers through ns::RunLoop::main().perform, never from here.
//
// Destruction waits for the running operation, drops those not started and joins the worker.
// Threads: add and isBusy are safe from any thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

class OperationQueue {
 public:
  using Operation = std::function<void()>;

  OperationQueue();
  OperationQueue(const OperationQueue&) = delete;
  OperationQueue& operator=(const OperationQueue&) = delete;
  ~OperationQueue();

  void add(Operation operation);
  // True while an operation waits or runs.
  bool isBusy() const;

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Operation> waiting_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace plat
