// Work on the background worker: results come back on the main run loop, in the order started and
// never inside start; a dropped handle abandons its work, which sees the cancel, and nothing comes
// back for it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/runloop/BackgroundWork.h"
#include "tests/support/RunLoopPump.h"

namespace {

using Work = ns::BackgroundWork<std::string>;

TEST(BackgroundWork, ResultsComeBackOnTheMainLoopInOrder) {
  std::vector<std::string> results;
  std::vector<bool> onMain;
  std::vector<ns::Ref<Work>> handles;
  for (const char* word : {"one", "two", "three"}) {
    handles.push_back(Work::start(
        [word](const std::atomic<bool>&) {
          return std::string(word) + (ns::RunLoop::isMainThread() ? " on main" : " off main");
        },
        [&](std::string result) {
          results.push_back(std::move(result));
          onMain.push_back(ns::RunLoop::isMainThread());
        }));
  }
  EXPECT_TRUE(results.empty()) << "never inside start";
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return results.size() == 3; }));
  EXPECT_EQ(results, (std::vector<std::string>{"one off main", "two off main", "three off main"}));
  EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
}

TEST(BackgroundWork, ADroppedHandleAbandonsItsWork) {
  std::atomic<bool> started{false};
  std::atomic<bool> sawCancel{false};
  bool completed = false;
  ns::Ref<Work> handle = Work::start(
      [&](const std::atomic<bool>& cancelled) {
        started = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!cancelled && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        sawCancel = cancelled.load();
        return std::string("late");
      },
      [&](std::string) { completed = true; });
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return started.load(); }));
  handle = nullptr;
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return sawCancel.load(); }));
  for (int pass = 0; pass < 10; ++pass) ns::RunLoop::main().waitAndRunOnce(0.01);
  EXPECT_FALSE(completed);

  // The worker goes on with later work.
  bool next = false;
  ns::Ref<Work> after =
      Work::start([](const std::atomic<bool>&) { return std::string(); }, [&](std::string) { next = true; });
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return next; }));
}

}  // namespace
