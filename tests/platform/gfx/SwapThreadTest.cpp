// plat::SwapThread with a socket pair standing for the X connection (its other end the server's) and
// swaps that the test holds: a swap runs on the thread, its context let go after it; a server's end
// closed during a swap that does not come back gives way at once, and nothing waits for that swap;
// one closed as the swap returns leaves the thread to end without letting the context go.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/SwapThread.h"

namespace {

// The two ends of a connection: the client's (watched) and the server's.
struct Connection {
  int ends[2] = {-1, -1};
  Connection() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0); }
  ~Connection() {
    for (int end : ends)
      if (end >= 0) close(end);
  }
  int client() const { return ends[0]; }
  void CloseServersEnd() {
    close(ends[1]);
    ends[1] = -1;
  }
};

TEST(SwapThread, EachSwapRunsOnTheThreadAndLetsTheContextGoBeforeItCountsAsDone) {
  Connection connection;
  std::mutex mutex;
  std::vector<std::string> calls;
  const std::thread::id caller = std::this_thread::get_id();
  auto record = [&](const char* call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::this_thread::get_id() == caller ? std::string("caller ") + call : call);
  };
  std::unique_ptr<plat::SwapThread> thread =
      plat::SwapThread::start([&] { record("swap"); }, [&] { record("let go"); });
  ASSERT_NE(thread, nullptr);
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_EQ(thread->swap(connection.client()), plat::SwapThread::Outcome::Done);
  thread.reset();
  const std::vector<std::string> expected{"swap", "let go", "swap", "let go", "swap", "let go"};
  EXPECT_EQ(calls, expected);
}

// In a child process: the abandoned thread parks for good.
TEST(SwapThread, TheServersEndClosedDuringASwapThatDoesNotComeBackGivesWayAtOnce) {
  const pid_t child = fork();
  if (child == 0) {
    Connection connection;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto swaps = std::make_shared<std::atomic<int>>(0);
    auto holding = std::make_shared<std::promise<void>>();
    std::future<void> held = holding->get_future();
    // What the swaps touch is theirs alone, as the surface's are: it outlives the SwapThread.
    std::unique_ptr<plat::SwapThread> thread = plat::SwapThread::start(
        [swaps, holding, released] {
          if (++*swaps == 1) holding->set_value();
          released.wait();
        },
        [] {});
    if (!thread) _exit(10);
    std::thread server([&] {
      held.wait();
      connection.CloseServersEnd();
    });
    const plat::SwapThread::Outcome first = thread->swap(connection.client());
    server.join();
    const plat::SwapThread::Outcome later = thread->swap(connection.client());
    thread.reset();  // returns with the swap still held
    release.set_value();
    if (first != plat::SwapThread::Outcome::ConnectionClosed) _exit(11);
    if (later != plat::SwapThread::Outcome::ConnectionClosed) _exit(12);
    if (*swaps != 1) _exit(13);
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 11: no way given as the server's end closed; 12: a later swap ran; 13: the held one ran again.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The server's end closed by the swap itself, just before it returns: the caller is told the
// connection closed, and the thread, which the swap's return left to the caller's word, ends
// without letGo. The thread once went on to letGo on its own whenever it looked at the caller's
// abandonment before the caller had set it (221 of 600 trials), a current-context switch on the lost
// connection while the caller's ending ran. In a child process: the connection is closed under a
// thread that may still be returning when the caller goes on.
TEST(SwapThread, AServersEndClosedAsTheSwapReturnsLeavesTheContextAloneAndTheThreadEnds) {
  const pid_t child = fork();
  if (child == 0) {
    auto connection = std::make_shared<Connection>();
    auto letGos = std::make_shared<std::atomic<int>>(0);
    // Held by the thread's swap alone once the SwapThread is gone: it expires as the thread ends.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> thread_alive = token;
    std::unique_ptr<plat::SwapThread> thread = plat::SwapThread::start(
        [connection, token] { connection->CloseServersEnd(); }, [letGos] { ++*letGos; });
    token.reset();
    if (!thread) _exit(10);
    const plat::SwapThread::Outcome outcome = thread->swap(connection->client());
    thread.reset();
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Until the thread ends, or lets the context go on the closed connection.
    while (!thread_alive.expired() && *letGos == 0 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (outcome != plat::SwapThread::Outcome::ConnectionClosed) _exit(11);
    if (*letGos != 0) _exit(12);
    if (!thread_alive.expired()) _exit(13);
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 11: the closed connection not told; 12: letGo ran on it; 13: the thread did not end.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
