// The process's background worker.
#include "platform/ns/runloop/BackgroundWork.h"

#include "platform/plat/threads/OperationQueue.h"

namespace ns {

void runInBackground(std::function<void()> task) {
  // The main run loop is made first, so that it outlives the worker, which posts to it, at exit.
  ns::RunLoop::main();
  static plat::OperationQueue queue;
  queue.add(std::move(task));
}

}  // namespace ns
