// VyrSemaphore: counting, Signal's single increment, and hand-over between threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>
#include <vector>

#include "engine/VyrCore/threads/VyrSemaphore.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs a waiter thread against a semaphore built with initial and then signalled, and returns how
// many of its Waits got through: it waits up to two seconds for the expected number, then watches a
// little longer for any Wait too many. Finally it signals the waiter free so it never outlives the
// semaphore.
int WaitsLetThrough(int initial, std::initializer_list<int> signals, int expected) {
  constexpr int kAttempts = 8;
  VyrSemaphore semaphore(initial, 10);
  for (const int count : signals) semaphore.Signal(count);
  std::atomic<int> passed{0};
  std::thread waiter([&] {
    for (int i = 0; i < kAttempts; ++i) {
      semaphore.Wait();
      passed.fetch_add(1);
    }
  });
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (passed.load() < expected && Clock::now() < deadline) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const int observed = passed.load();
  for (int i = observed; i < kAttempts; ++i) semaphore.Signal(1);
  waiter.join();
  return observed;
}

TEST(VyrSemaphore, CountsInitialValueAndSignals) {
  const struct {
    int initial;
    std::initializer_list<int> signals;
    int passes;
  } cases[] = {
      {0, {}, 0},     {3, {}, 3},     {0, {5}, 1},  // Signal's argument is not a count: one increment
      {0, {1, 1}, 2}, {2, {7, 0}, 4}, {-2, {}, 0},  // a negative start counts as 0
      {-2, {1}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WaitsLetThrough(c.initial, c.signals, c.passes), c.passes)
        << "initial " << c.initial << ", " << c.signals.size() << " signals";
  }
}

TEST(VyrSemaphore, SignalsWakeASleepingWaiterInTurn) {
  VyrSemaphore ping(0, 1), pong(0, 1);
  constexpr int kRounds = 2000;
  std::vector<int> order;
  order.reserve(2 * kRounds);
  std::thread responder([&] {
    for (int i = 0; i < kRounds; ++i) {
      ping.Wait();
      order.push_back(2 * i + 1);
      pong.Signal(1);
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    order.push_back(2 * i);
    ping.Signal(1);
    pong.Wait();
  }
  responder.join();
  ASSERT_EQ(order.size(), 2u * kRounds);
  for (int i = 0; i < 2 * kRounds; ++i) ASSERT_EQ(order[static_cast<size_t>(i)], i);
}

}  // namespace
