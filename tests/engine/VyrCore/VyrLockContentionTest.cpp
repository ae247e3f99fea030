// Mutual exclusion under contention, for VyrMutex and for a VyrSemaphore of count 1 used as a lock,
// with the workers running on VyrThreads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/VyrCore/threads/VyrMutex.h"
#include "engine/VyrCore/threads/VyrSemaphore.h"
#include "engine/VyrCore/threads/VyrThread.h"

namespace {

constexpr int kWorkers = 4;
constexpr int kIterations = 20000;

// Each worker increments a plain counter inside the lock with a yield between read and write, and
// notes any moment at which a second thread was inside.
template <typename Lock>
struct Contention {
  Lock lock;
  long counter = 0;
  std::atomic<bool> inside{false};
  std::atomic<int> overlaps{0};

  static void Worker(void* argument) {
    auto& shared = *static_cast<Contention*>(argument);
    for (int i = 0; i < kIterations; ++i) {
      shared.lock.Acquire();
      if (shared.inside.exchange(true)) shared.overlaps.fetch_add(1);
      const long seen = shared.counter;
      if (i % 64 == 0) std::this_thread::yield();
      shared.counter = seen + 1;
      shared.inside = false;
      shared.lock.Release();
    }
  }
};

struct MutexLock {
  VyrMutex mutex;
  void Acquire() { mutex.Lock(); }
  void Release() { mutex.Unlock(); }
};

struct SemaphoreLock {
  VyrSemaphore semaphore{1, 1};
  void Acquire() { semaphore.Wait(); }
  void Release() { semaphore.Signal(1); }
};

template <typename Lock>
class VyrLockContention : public ::testing::Test {};
using LockKinds = ::testing::Types<MutexLock, SemaphoreLock>;
TYPED_TEST_SUITE(VyrLockContention, LockKinds);

TYPED_TEST(VyrLockContention, KeepsOneThreadInsideAtATime) {
  Contention<TypeParam> shared;
  VyrThread workers[kWorkers] = {VyrThread(-1), VyrThread(-1), VyrThread(-1), VyrThread(-1)};
  for (VyrThread& worker : workers)
    EXPECT_TRUE(worker.Start(Contention<TypeParam>::Worker, &shared, "worker", 0));
  for (VyrThread& worker : workers) worker.Wait();
  EXPECT_EQ(shared.overlaps.load(), 0);
  EXPECT_EQ(shared.counter, static_cast<long>(kWorkers) * kIterations);
}

}  // namespace
