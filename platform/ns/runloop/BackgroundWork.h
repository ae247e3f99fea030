// ns::BackgroundWork: reads outside input (a web page, a downloaded picture) away from the main
// thread. The work runs on the process's one background worker (the platform's global queue), one
// piece at a time in the order started; its result comes back to the completion on the main run loop,
// on a later pass.
//
// Ownership: the caller keeps the returned handle. Dropping it, or cancel(), abandons the work: the
// completion never runs, and the work may see `cancelled` turn true and stop early. The completion
// lives in the handle and is run and destroyed on the main thread only; the work is moved to the
// worker and must hold nothing that belongs to the main thread (plain data only).
//
// Threads: start, cancel and the handle's release on the main thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"

namespace ns {

// Queues a task on the background worker (made on first use, joined at exit).
void runInBackground(std::function<void()> task);

template <typename Result>
class BackgroundWork : public ns::Object {
 public:
  // Runs on the worker; reads `cancelled` to stop early.
  using Work = std::function<Result(const std::atomic<bool>& cancelled)>;
  using Completion = std::function<void(Result)>;

  static ns::Ref<BackgroundWork> start(Work work, Completion done) {
    auto handle = ns::Ref<BackgroundWork>::adopt(new BackgroundWork(std::move(done)));
    runInBackground(
        [work = std::move(work), cancelled = handle->cancelled_, weak = ns::Weak<BackgroundWork>(handle)] {
          if (cancelled->load()) return;
          Result result = work(*cancelled);
          ns::RunLoop::main().perform([weak, result = std::move(result)]() mutable {
            if (ns::Ref<BackgroundWork> self = weak.lock()) self->complete(std::move(result));
          });
        });
    return handle;
  }

  void cancel() { cancelled_->store(true); }

 private:
  explicit BackgroundWork(Completion done)
      : done_(std::move(done)), cancelled_(std::make_shared<std::atomic<bool>>(false)) {}
  ~BackgroundWork() override { cancel(); }

  void complete(Result result) {
    if (cancelled_->load() || !done_) return;
    Completion done = std::exchange(done_, nullptr);
    done(std::move(result));
  }

  Completion done_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
};

}  // namespace ns
