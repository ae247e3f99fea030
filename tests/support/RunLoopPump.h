// Test support: runs the main run loop until a condition holds, for tests that wait on sockets or
// on another process. Gives up after 30 seconds of real time unless told otherwise: what is awaited
// comes at once when all is well, and a loaded two-core machine may hold it back for seconds.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/threads/ThreadTime.h"

namespace test_support {

// True once the condition holds; false when `limit` passed first.
inline bool pumpMainRunLoopUntil(const std::function<bool()>& condition,
                                 std::chrono::seconds limit = std::chrono::seconds(30)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ns::RunLoop::main().waitAndRunOnce(0.02);
  }
  return true;
}

// The same, keeping in `longestPass` the longest pass of the loop in processor time of this thread:
// how long outside input held the main thread.
inline bool pumpMainRunLoopUntil(const std::function<bool()>& condition, double& longestPass) {
  return pumpMainRunLoopUntil([&] {
    const double start = plat::threadCpuSeconds();
    ns::RunLoop::main().waitAndRunOnce(0.01);
    longestPass = std::max(longestPass, plat::threadCpuSeconds() - start);
    return condition();
  });
}

}  // namespace test_support
