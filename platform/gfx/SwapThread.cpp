// The swap thread: a request under a mutex, an eventfd for the swap done.
#include "platform/gfx/SwapThread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/gfx/X11Connection.h"
#include "platform/plat/system/Log.h"

namespace plat {

// What the thread holds for as long as it runs: an abandoned thread outlives its SwapThread.
struct SwapThread::Shared {
  std::function<void()> swap;
  std::function<void()> letGo;
  std::mutex mutex;
  std::condition_variable wake;
  bool requested = false;  // under mutex
  bool stopping = false;   // under mutex
  std::atomic<bool> abandoned{false};
  int done = -1;  // eventfd (blocking), counted up once per swap

  ~Shared() {
    if (done >= 0) close(done);
  }

  // The thread: one swap per request until stopped. A request never comes after abandonment, so
  // an abandoned thread waits here for good once its swap returns.
  void serve() {
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return requested || stopping; });
        if (stopping) return;
        requested = false;
      }
      swap();
      if (abandoned) continue;
      letGo();
      const uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = write(done, &one, sizeof one);
    }
  }
};

std::unique_ptr<SwapThread> SwapThread::start(std::function<void()> swap, std::function<void()> letGo) {
  auto shared = std::make_shared<Shared>();
  shared->swap = std::move(swap);
  shared->letGo = std::move(letGo);
  shared->done = eventfd(0, EFD_CLOEXEC);
  if (shared->done < 0) {
    Log("Surface: no event for a swap thread (%s); swapping on the drawing thread", std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<SwapThread> thread(new SwapThread(shared));
  try {
    thread->thread_ = std::thread([shared] { shared->serve(); });
  } catch (const std::system_error& error) {
    Log("Surface: no swap thread (%s); swapping on the drawing thread", error.what());
    return nullptr;
  }
  return thread;
}

SwapThread::SwapThread(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

SwapThread::~SwapThread() {
  if (!thread_.joinable()) return;
  if (abandoned_) {
    thread_.detach();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake.notify_one();
  thread_.join();
}

SwapThread::Outcome SwapThread::swap(int connection) {
  if (abandoned_) return Outcome::ConnectionClosed;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->requested = true;
  }
  shared_->wake.notify_one();
  if (x11::waitForReadableOrHangUp(shared_->done, connection)) {
    abandoned_ = true;
    shared_->abandoned = true;
    return Outcome::ConnectionClosed;
  }
  // Readable, or the wait could not be made: either way this returns once the swap is done.
  uint64_t count = 0;
  while (read(shared_->done, &count, sizeof count) < 0 && errno == EINTR) {
  }
  return Outcome::Done;
}

}  // namespace plat
