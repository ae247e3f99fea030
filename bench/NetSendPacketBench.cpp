// Round trips of a 64-byte game packet between two processes: through Net::SendPacket, the loopback
// match and a netdemo process that echoes it (with the transport's receive path on both sides),
// against the same exchange on a bare TCP socket with a forked echo process. 1,000 round trips per
// iteration; the ratio of the two times is the transport's overhead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackAddress.h"
#include "platform/gk/LoopbackMatchmaker.h"
#include "platform/gk/UniqueDescriptor.h"
#include "platform/ns/runloop/RunLoop.h"

// Plays strict ping-pong: a packet goes out, and the next one waits until its echo has come back,
// so the times measure latency rather than throughput. The transport benchmark spawns its peer on
// a port from FreePort, waits for EchoCounter to report the match, then turns the main run loop
// until the echo count moves. The socket benchmark forks its peer, which inherits a socket that is
// already listening, and blocks in recv. In both, a Child object ends the peer on scope exit.
extern char** environ;

namespace {

constexpr int kRoundTrips = 1000;
constexpr size_t kPacketSize = 64;

// Binding to port 0 makes the kernel pick an unused port; getsockname writes the choice back into
// the address, in network byte order.
int FreePort() {
  gk::UniqueDescriptor probe(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address = gk::LoopbackAddress(0);
  socklen_t length = sizeof address;
  ::bind(probe.get(), reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// A child process, ended by its pid when the benchmark is done.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    // Only a positive pid names a single process: kill would take 0 as the caller's group and -1
    // as every process it may signal. The waitpid reaps the child so no zombie stays behind.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // A copy would signal and wait for the same pid twice.
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

 private:
  pid_t pid_;
};

class EchoCounter : public NetHandler {
 public:
  void MatchReady() override { ready = true; }
  void MatchDisconnected() override { gone = true; }
  void ReceivedData(const NetPacketBase* packet, const VyrString&) override {
    // Packets of lower types do not count, so they cannot end a round trip early.
    if (packet->type >= NetPacketBase::kFirstGameType) ++echoes;
  }
  bool ready = false;
  bool gone = false;
  int echoes = 0;
};

void BM_NetSendPacketRoundTrips(benchmark::State& state) {
  const int port = FreePort();
  const std::string portText = std::to_string(port);
  const char* arguments[] = {NETDEMO_PATH, "--id",         "echo", "--port", portText.c_str(),
                             "--echo",     "--exit-after", "600",  nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, NETDEMO_PATH, nullptr, nullptr, const_cast<char* const*>(arguments), environ) !=
      0) {
    state.SkipWithError("netdemo could not be started");
    return;
  }
  // Declared before the counter and the match, so the peer is still running while the clean-up at
  // the end of the function takes place.
  Child echo(pid);
  gk::LocalPlayer::localPlayer().setPlayerID("bench");
  gk::Matchmaker::setSharedMatchmaker(std::make_unique<gk::LoopbackMatchmaker>(port));
  Net::Initialise();
  EchoCounter counter;
  NetHandlerManager::AddHandler(&counter);
  NetGameConfig config{2, 2};
  Net::RequestAutoMatch(&config);
  ns::RunLoop& loop = ns::RunLoop::main();
  // Bounded to 2000 turns, so a peer that never joins ends in the error below instead of a hang.
  for (int i = 0; i < 2000 && !counter.ready; ++i) loop.waitAndRunOnce(0.01);
  if (!counter.ready) {
    state.SkipWithError("no match with netdemo");
  } else {
    // Aligned because the bytes are used as a NetPacketBase in place.
    alignas(NetPacketBase) uint8_t storage[kPacketSize] = {};
    auto* packet = reinterpret_cast<NetPacketBase*>(storage);
    packet->size = kPacketSize;
    packet->type = NetPacketBase::kFirstGameType;
    for (auto _ : state) {
      for (int trip = 0; trip < kRoundTrips && !counter.gone; ++trip) {
        // Taken before the send, so an echo delivered during SendPacket is still noticed.
        const int before = counter.echoes;
        Net::SendPacket(packet, true);
        while (counter.echoes == before && !counter.gone) loop.waitAndRunOnce(1.0);
      }
    }
    // Once the match is gone the remaining iterations do no trips, so their times must not be
    // reported.
    if (counter.gone) state.SkipWithError("the match ended early");
  }
  // The counter lives on this stack frame, so its registration has to end before the function
  // returns.
  NetHandlerManager::RemoveHandler(&counter);
  Net::CleanUp();
  gk::Matchmaker::setSharedMatchmaker(nullptr);
  loop.runUntilIdle();
}
BENCHMARK(BM_NetSendPacketRoundTrips)->Unit(benchmark::kMillisecond);

// Echoes fixed-size blocks until the peer closes.
[[noreturn]] void EchoForever(int listener) {
  gk::UniqueDescriptor connection(::accept(listener, nullptr, nullptr));
  uint8_t block[kPacketSize];
  for (;;) {
    size_t have = 0;
    // TCP keeps no packet boundaries: if 40 bytes arrive first, the next recv asks for the
    // remaining 24.
    while (have < kPacketSize) {
      const ssize_t got = ::recv(connection.get(), block + have, kPacketSize - have, 0);
      // Zero means the peer closed, a negative value an error. _Exit skips the exit handlers and
      // static destructors copied from the parent by fork.
      if (got <= 0) std::_Exit(0);
      have += static_cast<size_t>(got);
    }
    if (::send(connection.get(), block, kPacketSize, MSG_NOSIGNAL) != static_cast<ssize_t>(kPacketSize))
      std::_Exit(0);
  }
}

void BM_RawTcpRoundTrips(benchmark::State& state) {
  gk::UniqueDescriptor listener(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address = gk::LoopbackAddress(0);
  socklen_t length = sizeof address;
  ::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length);
  ::listen(listener.get(), 1);
  // Listening starts before the fork, so the connect below can succeed even if the child has not
  // reached accept yet.
  const pid_t pid = ::fork();
  if (pid == 0) EchoForever(listener.get());
  Child echo(pid);
  gk::UniqueDescriptor connection(::socket(AF_INET, SOCK_STREAM, 0));
  if (::connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    state.SkipWithError("no connection to the echo process");
    return;
  }
  uint8_t block[kPacketSize] = {};
  for (auto _ : state) {
    for (int trip = 0; trip < kRoundTrips; ++trip) {
      ::send(connection.get(), block, kPacketSize, MSG_NOSIGNAL);
      size_t have = 0;
      while (have < kPacketSize) {
        const ssize_t got = ::recv(connection.get(), block + have, kPacketSize - have, 0);
        if (got <= 0) {
          state.SkipWithError("the echo process went away");
          return;
        }
        have += static_cast<size_t>(got);
      }
    }
  }
}
BENCHMARK(BM_RawTcpRoundTrips)->Unit(benchmark::kMillisecond);

}  // namespace
