// A hostile peer over 127.0.0.1: a valid hello, then heartbeats without pause, and it never reads.
// The transport reads in bounded steps, so timers keep firing and heartbeats reach the handlers while
// the flood lasts, its memory stays bounded, and the peer, which takes none of the acknowledgements,
// is dropped.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (its header is not shipped with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetGameCenter.h"
#include "framework/IPhoneApp/net/NetHandler.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "platform/gk/FrameDecoder.h"
#include "platform/gk/HelloFrame.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackAddress.h"
#include "platform/gk/LoopbackMatchmaker.h"
#include "platform/gk/UniqueDescriptor.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"
#include "tests/platform/gk/FreePort.h"

namespace {

// Bytes the heap holds for live allocations (the sanitizer's count in sanitizer builds, whose
// quarantine of freed blocks is not live memory).
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Connects, says hello as player "9", then sends heartbeat frames as fast as the socket takes them
// (up to a budget), never reading. Its receive buffer is kept small, so what it does not read soon
// backs up on the other side.
class FloodingPeer {
 public:
  static constexpr size_t kBudget = 16u << 20;

  explicit FloodingPeer(int port) : thread_([this, port] { Run(port); }) {}
  ~FloodingPeer() {
    stop_ = true;
    thread_.join();
  }
  FloodingPeer(const FloodingPeer&) = delete;
  FloodingPeer& operator=(const FloodingPeer&) = delete;

  bool flooding() const { return flooding_; }
  // The connection was reset under the peer's writes.
  bool dropped() const { return dropped_; }

 private:
  void Run(int port) {
    gk::UniqueDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int small = 4096;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const timeval wait{0, 100000};  // writes give up now and then to see whether to stop
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    const sockaddr_in address = gk::LoopbackAddress(port);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
    const std::vector<uint8_t> hello = gk::HelloFrame::encode({"9", "Flood"});
    std::vector<uint8_t> bytes = *gk::FrameDecoder::encode(hello.data(), hello.size());
    if (::send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
      return;

    const uint8_t heartBeat[] = {8, 0, 0, 0, 0, 0, 0, 0, 8, 0, 1, 0};
    std::vector<uint8_t> block;
    for (int i = 0; i < 4096; ++i) block.insert(block.end(), std::begin(heartBeat), std::end(heartBeat));
    flooding_ = true;
    // A write that times out part-way goes on from where it stopped, so the frames stay whole.
    size_t offset = 0;
    for (size_t sent = 0; !stop_ && sent < kBudget;) {
      const ssize_t written =
          ::send(socket.get(), block.data() + offset, block.size() - offset, MSG_NOSIGNAL);
      if (written > 0) {
        sent += static_cast<size_t>(written);
        offset = (offset + static_cast<size_t>(written)) % block.size();
      } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        dropped_ = true;
        break;
      }
    }
    flooding_ = false;
    while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));  // holds the connection open, still not reading
  }

  std::atomic<bool> stop_{false};
  std::atomic<bool> flooding_{false};
  std::atomic<bool> dropped_{false};
  std::thread thread_;
};

// Counts heartbeats (and those that came while the peer still flooded) and notes the ending.
class CountingHandler : public NetHandler {
 public:
  explicit CountingHandler(const FloodingPeer* peer) : peer_(peer) {}
  void ReceivedData(const NetPacketBase* packet, const VyrString&) override {
    if (packet->type != NetPacketBase::kTypeHeartBeat) return;
    ++heartBeats;
    if (peer_->flooding()) ++duringFlood;
  }
  void PlayerDisconnected(const VyrString&, const VyrString&) override { playerLeft = true; }
  void MatchDisconnected() override { matchEnded = true; }

  int heartBeats = 0;
  int duringFlood = 0;
  bool playerLeft = false;
  bool matchEnded = false;

 private:
  const FloodingPeer* peer_;
};

TEST(NetFloodTest, APeerThatFloodsAndNeverReadsIsDroppedWhileTimersRun) {
  const int port = gk_test::FreePort();
  gk::LocalPlayer::localPlayer().setPlayerID("10");
  gk::Matchmaker::setSharedMatchmaker(std::make_unique<gk::LoopbackMatchmaker>(port));
  Net::Initialise();
  NetGameConfig config{2, 2};
  Net::RequestAutoMatch(&config);  // listens on the port before the peer connects

  const size_t heapBefore = LiveHeapBytes();
  size_t heapPeak = heapBefore;
  int firingsDuringFlood = 0;
  testing::internal::CaptureStderr();
  {
    FloodingPeer peer(port);
    CountingHandler handler(&peer);
    NetHandlerManager::AddHandler(&handler);
    ns::Ref<ns::Timer> sampler = ns::Timer::scheduledTimer(
        0.05, true,
        [&](ns::Timer&) {
          if (peer.flooding()) ++firingsDuringFlood;
          heapPeak = std::max(heapPeak, LiveHeapBytes());
        },
        ns::RunLoop::main());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(peer.dropped() && handler.matchEnded) && std::chrono::steady_clock::now() < deadline) {
      ns::RunLoop::main().waitAndRunOnce(0.02);
    }
    sampler->invalidate();

    EXPECT_TRUE(peer.dropped());
    EXPECT_TRUE(handler.playerLeft);
    EXPECT_TRUE(handler.matchEnded);
    EXPECT_EQ(Net::Transport()->state(), NetGameCenter::kIdle);
    EXPECT_GT(handler.duringFlood, 0);
    EXPECT_GE(firingsDuringFlood, 2);
    EXPECT_LT(heapPeak - heapBefore, size_t{8} << 20);
    NetHandlerManager::RemoveHandler(&handler);
  }
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("the connection is dropped"), std::string::npos) << errors.substr(0, 2000);

  Net::CleanUp();
  ns::RunLoop::main().runUntilIdle();
  gk::Matchmaker::setSharedMatchmaker(nullptr);
}

}  // namespace
