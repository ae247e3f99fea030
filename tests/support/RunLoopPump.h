// Test support: runs the main run loop until a condition holds, for tests that wait on sockets or
// on another process. Gives up after five seconds of real time.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

#include "ns/RunLoop.h"
#include "plat/ThreadTime.h"

namespace test_support {

// True once the condition holds; false when five seconds passed first.
inline bool pumpMainRunLoopUntil(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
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
