// VyrThread: start, wait and state, repeated starts, detached bodies, and scheduling priorities.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/VyrCore/threads/VyrSemaphore.h"
#include "engine/VyrCore/threads/VyrThread.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls the condition until it holds or half a minute passes (a loaded machine may hold a thread
// back for seconds).
template <typename Condition>
bool Eventually(Condition condition) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

int ThreadsOfThisProcess() {
  int count = 0;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return -1;
  while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
  closedir(tasks);
  return count;
}

// A body that counts its runs and then blocks until the test opens the gate.
struct GatedBody {
  VyrSemaphore gate{0, 1};
  std::atomic<int> runs{0};
  std::atomic<int> policy{-1};
  std::atomic<int> priority{-1};

  static void Run(void* argument) {
    auto& body = *static_cast<GatedBody*>(argument);
    int policy = 0;
    sched_param parameter{};
    pthread_getschedparam(pthread_self(), &policy, &parameter);
    body.policy = policy;
    body.priority = parameter.sched_priority;
    body.runs.fetch_add(1);
    body.gate.Wait();
  }
};

TEST(VyrThread, StartRunsTheEntryOnceAndWaitJoinsIt) {
  GatedBody body;
  VyrThread thread(-1);
  EXPECT_EQ(thread.GetState(), VyrThread::kNeverStarted);
  thread.Wait();  // nothing to join yet

  ASSERT_TRUE(thread.Start(GatedBody::Run, &body, "gated", 0));
  // Running from the moment Start returns: a second Start must not create a second thread.
  EXPECT_EQ(thread.GetState(), VyrThread::kRunning);
  EXPECT_TRUE(thread.Start(GatedBody::Run, &body, "gated", 0));
  ASSERT_TRUE(Eventually([&] { return body.runs.load() >= 1; }));

  // Opened for a second body too, so that a wrongly started one fails the count instead of hanging.
  body.gate.Signal(1);
  body.gate.Signal(1);
  thread.Wait();
  EXPECT_EQ(thread.GetState(), VyrThread::kFinished);
  EXPECT_EQ(body.runs.load(), 1);
  thread.Wait();  // already joined: returns at once
}

TEST(VyrThread, AFinishedThreadStartsAgainWithOrWithoutAWait) {
  GatedBody body;
  body.gate.Signal(1);
  body.gate.Signal(1);
  body.gate.Signal(1);
  VyrThread thread(-1);

  ASSERT_TRUE(thread.Start(GatedBody::Run, &body, "again", 0));
  thread.Wait();
  ASSERT_TRUE(thread.Start(GatedBody::Run, &body, "again", 0));
  // Not waited for: the next Start joins the finished thread itself.
  ASSERT_TRUE(Eventually([&] { return thread.GetState() == VyrThread::kFinished; }));
  ASSERT_TRUE(thread.Start(GatedBody::Run, &body, "again", 0));
  thread.Wait();
  EXPECT_EQ(body.runs.load(), 3);
  EXPECT_EQ(thread.GetState(), VyrThread::kFinished);
}

TEST(VyrThread, ABodyOutlivesItsThreadObject) {
  GatedBody body;
  const int threads_before = ThreadsOfThisProcess();
  {
    VyrThread thread(-1);
    ASSERT_TRUE(thread.Start(GatedBody::Run, &body, "orphan", 0));
    ASSERT_TRUE(Eventually([&] { return body.runs.load() == 1; }));
  }
  // The body finishes after its VyrThread is gone; it must neither touch freed memory nor linger.
  body.gate.Signal(1);
  EXPECT_TRUE(Eventually([&] { return ThreadsOfThisProcess() == threads_before; }));
}

TEST(VyrThread, APriorityTheSchedulerRefusesIsIgnored) {
  int own_policy = 0;
  sched_param own_parameter{};
  ASSERT_EQ(pthread_getschedparam(pthread_self(), &own_policy, &own_parameter), 0);
  if (own_policy != SCHED_OTHER) GTEST_SKIP() << "the test runs under a real-time policy";

  GatedBody body;
  VyrThread thread(-1);
  thread.SetPriority(25);  // no SCHED_OTHER thread takes 25
  ASSERT_TRUE(thread.Start(GatedBody::Run, &body, "refused", 7));
  ASSERT_TRUE(Eventually([&] { return body.runs.load() == 1; }));
  EXPECT_EQ(body.policy.load(), SCHED_OTHER);
  EXPECT_EQ(body.priority.load(), 0);

  thread.SetPriority(24);
  EXPECT_EQ(thread.GetState(), VyrThread::kRunning);
  body.gate.Signal(1);
  thread.Wait();
  EXPECT_EQ(thread.GetState(), VyrThread::kFinished);
  thread.SetPriority(3);  // after the join there is no thread to apply it to
}

// Under a real-time policy the priority takes effect, both when stored before Start and when set
// on a running thread. Needs the privilege to use SCHED_RR; skipped without it.
TEST(VyrThread, APriorityTheSchedulerAcceptsTakesEffect) {
  struct Observation {
    bool real_time_allowed = false;
    int first_policy = -1, first_priority = -1, second_priority = -1;
  } seen;

  struct TwoStepBody {
    VyrSemaphore first_seen{0, 1}, go_on{0, 1};
    std::atomic<int> policy{-1}, priority{-1};
    void Observe() {
      sched_param parameter{};
      int current_policy = 0;
      pthread_getschedparam(pthread_self(), &current_policy, &parameter);
      policy = current_policy;
      priority = parameter.sched_priority;
    }
    static void Run(void* argument) {
      auto& body = *static_cast<TwoStepBody*>(argument);
      body.go_on.Wait();
      body.Observe();
      body.first_seen.Signal(1);
      body.go_on.Wait();
      body.Observe();
    }
  };

  // The creator switches itself to SCHED_RR so that its VyrThread inherits a real-time policy.
  std::thread creator([&seen] {
    sched_param real_time{};
    real_time.sched_priority = 1;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &real_time) != 0) return;
    seen.real_time_allowed = true;
    TwoStepBody body;
    VyrThread thread(-1);
    thread.SetPriority(3);
    if (!thread.Start(TwoStepBody::Run, &body, "real-time", 0)) return;
    body.go_on.Signal(1);
    body.first_seen.Wait();
    seen.first_policy = body.policy;
    seen.first_priority = body.priority;
    thread.SetPriority(4);
    body.go_on.Signal(1);
    thread.Wait();
    seen.second_priority = body.priority;
  });
  creator.join();
  if (!seen.real_time_allowed) GTEST_SKIP() << "SCHED_RR needs a privilege this process lacks";
  EXPECT_EQ(seen.first_policy, SCHED_RR);
  EXPECT_EQ(seen.first_priority, 3);
  EXPECT_EQ(seen.second_priority, 4);
}

}  // namespace
