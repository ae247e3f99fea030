// STOMP frames from a loopback TLS peer: 10,000 MESSAGE frames of 200 bytes read through the async
// socket and the STOMP client's decoding up to the delegate, against the same bytes read by a plain
// blocking OpenSSL client loop. Both verify the peer with the same test CA and send CONNECT; the
// timed span starts when the first bytes of the answer (CONNECTED) have been read and ends with the
// last byte (reference) or the last MESSAGE delivered (client).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/presence/ZDStompClient.h"
#include "tests/standin/LoopbackPeer.h"
#include "tests/standin/TestCertificates.h"

namespace {

constexpr int kFrames = 10000;
constexpr size_t kFrameSize = 200;

const std::string& framesToSend() {
  static const std::string bytes = [] {
    std::string all = std::string("CONNECTED\nsession:bench\n\n") + '\0';
    for (int index = 0; index < kFrames; ++index) {
      char head[80];
      std::snprintf(head, sizeof head, "MESSAGE\ndestination:/amq/queue/u42\nmessage-id:%05d\n\n", index);
      std::string frame = head;
      frame.append(kFrameSize - 1 - frame.size(), 'x');
      all += frame + '\0';
    }
    return all;
  }();
  return bytes;
}

const standin::TestCertificates& certificates() {
  static const standin::TestCertificates made;
  return made;
}

// Serves one connection: TLS, waits for the client's first bytes, then sends every frame.
std::thread servePeer(standin::LoopbackPeer& peer) {
  return std::thread([&peer] {
    if (peer.accept() && peer.secureAsServer(certificates().serverCertificateFile(), certificates().serverKeyFile()) &&
        peer.receiveAtLeast(1)) {
      peer.send(framesToSend());
    }
    peer.closeConnection();
  });
}

struct Counter : ZDStompClientDelegate {
  int messages = 0;
  std::chrono::steady_clock::time_point connectedAt;
  void stompClientDidConnect(ZDStompClient&) override { connectedAt = std::chrono::steady_clock::now(); }
  void stompClient(ZDStompClient&, const std::string& body, const ns::Dictionary&) override {
    benchmark::DoNotOptimize(body.data());
    ++messages;
  }
};

void BM_StompClientReadsFrames(benchmark::State& state) {
  plat::TlsSocket::setTrustedCertificatesFile(certificates().caFile());
  for (auto _ : state) {
    standin::LoopbackPeer peer;
    std::thread server = servePeer(peer);
    Counter counter;
    auto client = ns::make<ZDStompClient>("127.0.0.1", 0u + peer.port(), "u42", "token", &counter, true);
    while (counter.messages < kFrames) ns::RunLoop::main().waitAndRunOnce(0.01);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - counter.connectedAt).count());
    client->setDelegate(nullptr);
    client->disconnect();
    server.join();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(framesToSend().size()));
  plat::TlsSocket::setTrustedCertificatesFile({});
}
BENCHMARK(BM_StompClientReadsFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BlockingOpenSslLoopReadsTheSameBytes(benchmark::State& state) {
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  SSL_CTX_load_verify_locations(context, certificates().caFile().c_str(), nullptr);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  for (auto _ : state) {
    standin::LoopbackPeer peer;
    std::thread server = servePeer(peer);
    int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(peer.port());
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    SSL* session = SSL_new(context);
    SSL_set_fd(session, descriptor);
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session), "127.0.0.1");
    if (SSL_connect(session) != 1) std::abort();
    const char connectFrame[] = "CONNECT\nlogin:u42\npasscode:token\n\n";
    SSL_write(session, connectFrame, sizeof connectFrame);  // with its zero byte
    std::chrono::steady_clock::time_point start;
    size_t total = 0;
    char buffer[16384];
    int frames = 0;
    while (total < framesToSend().size()) {
      int count = SSL_read(session, buffer, sizeof buffer);
      if (count <= 0) std::abort();
      if (total == 0) start = std::chrono::steady_clock::now();
      for (int index = 0; index < count; ++index) frames += buffer[index] == '\0';
      total += static_cast<size_t>(count);
    }
    benchmark::DoNotOptimize(frames);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    SSL_free(session);
    ::close(descriptor);
    server.join();
  }
  SSL_CTX_free(context);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(framesToSend().size()));
}
BENCHMARK(BM_BlockingOpenSslLoopReadsTheSameBytes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
