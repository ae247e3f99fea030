// The swap thread: the caller's word under a mutex, an eventfd for each step the thread reports
// (the swap returned, letGo returned).
#include "platform/gfx/SwapThread.h"

#include <sys/eventfd.h>
#include <unistd.h>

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
namespace {

// What the caller tells the thread.
enum class Word { None, Swap, LetGo, Abandon, Stop };

int makeEvent() { return eventfd(0, EFD_CLOEXEC); }

void signalEvent(int event) {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(event, &one, sizeof one);
}

// Blocks until the event has been signalled, and takes the signal.
void takeEvent(int event) {
  uint64_t count = 0;
  while (read(event, &count, sizeof count) < 0 && errno == EINTR) {
  }
}

}  // namespace

// What the thread holds for as long as it runs: an abandoned thread outlives its SwapThread.
struct SwapThread::Shared {
  std::function<void()> swap;
  std::function<void()> letGo;
  std::mutex mutex;
  std::condition_variable wake;
  Word word = Word::None;  // under mutex
  int swapped = -1;        // eventfd (blocking): the swap returned
  int done = -1;           // eventfd (blocking): letGo returned

  ~Shared() {
    for (const int event : {swapped, done})
      if (event >= 0) close(event);
  }

  void tell(Word told) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      word = told;
    }
    wake.notify_one();
  }

  Word awaitWord() {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [this] { return word != Word::None; });
    return std::exchange(word, Word::None);
  }

  // The thread: one swap per request, each followed by letGo only on the caller's word, until
  // stopped or abandoned.
  void serve() {
    for (;;) {
      if (awaitWord() != Word::Swap) return;
      swap();
      signalEvent(swapped);
      if (awaitWord() != Word::LetGo) return;
      letGo();
      signalEvent(done);
    }
  }
};

std::unique_ptr<SwapThread> SwapThread::start(std::function<void()> swap, std::function<void()> letGo) {
  auto shared = std::make_shared<Shared>();
  shared->swap = std::move(swap);
  shared->letGo = std::move(letGo);
  shared->swapped = makeEvent();
  shared->done = makeEvent();
  if (shared->swapped < 0 || shared->done < 0) {
    Log("Surface: no events for a swap thread (%s); swapping on the drawing thread", std::strerror(errno));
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
  shared_->tell(Word::Stop);
  thread_.join();
}

SwapThread::Outcome SwapThread::swap(int connection) {
  if (abandoned_) return Outcome::ConnectionClosed;
  shared_->tell(Word::Swap);
  // Readable, or the wait could not be made (the swap is then waited for alone): either way the
  // connection is asked after the swap has returned.
  if (!x11::waitForReadableOrHangUp(shared_->swapped, connection)) {
    takeEvent(shared_->swapped);
    if (!x11::hungUp(connection)) {
      shared_->tell(Word::LetGo);
      takeEvent(shared_->done);
      return Outcome::Done;
    }
  }
  abandoned_ = true;
  shared_->tell(Word::Abandon);
  return Outcome::ConnectionClosed;
}

}  // namespace plat
