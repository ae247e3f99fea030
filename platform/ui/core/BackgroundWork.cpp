// The interface's background worker.
#include "platform/ui/core/BackgroundWork.h"

#include "platform/plat/threads/OperationQueue.h"

namespace ui {

void runInBackground(std::function<void()> task) {
  // The main run loop is made first, so that it outlives the worker, which posts to it, at exit.
  ns::RunLoop::main();
  static plat::OperationQueue queue;
  queue.add(std::move(task));
}

}  // namespace ui
