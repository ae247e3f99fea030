// ZDAsyncSocket against a blocking loopback peer on a thread of its own (and against its own accept
// side): reads to terminators and limits, write pieces, TLS ordering and verification, time-outs,
// draining disconnects and a host's addresses tried in turn.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/objects/Exception.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "social/core/presence/ZDAsyncSocket.h"
#include "tests/standin/LoopbackPeer.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/RefusingPort.h"

namespace {

std::string text(const ns::Data& data) { return std::string(reinterpret_cast<const char*>(data.bytes()), data.length()); }
ns::Data bytes(const std::string& value) { return ns::Data(value.data(), value.size()); }

struct Recorder : ZDAsyncSocketDelegate {
  std::vector<std::string> events;
  std::vector<std::string> reads;
  std::vector<long> writeTags;
  std::vector<size_t> partialLengths;
  std::optional<ns::Error> error;
  bool sawDisconnectError = false;
  bool disconnected = false;
  bool connected = false;
  std::optional<bool> secured;
  std::vector<ns::Ref<ZDAsyncSocket>> accepted;
  std::vector<double> timeoutElapsed;
  std::vector<double> timeoutExtensions;  // answers, in order; 0 once used up

  void onSocketWillDisconnectWithError(ZDAsyncSocket&, const ns::Error* cause) override {
    sawDisconnectError = true;
    if (cause != nullptr) error = *cause;
    events.push_back("will-disconnect");
  }
  void onSocketDidDisconnect(ZDAsyncSocket&) override {
    disconnected = true;
    events.push_back("disconnect");
  }
  void onSocketDidAcceptNewSocket(ZDAsyncSocket&, ZDAsyncSocket& newSocket) override {
    accepted.emplace_back(&newSocket);
  }
  void onSocketDidConnectToHost(ZDAsyncSocket&, const std::string& host, uint16_t) override {
    connected = true;
    events.push_back("connect " + host);
  }
  void onSocketDidReadData(ZDAsyncSocket&, const ns::Data& data, long tag) override {
    reads.push_back(text(data));
    events.push_back("read " + std::to_string(tag) + " " + text(data));
  }
  void onSocketDidReadPartialDataOfLength(ZDAsyncSocket&, size_t length, long) override {
    partialLengths.push_back(length);
  }
  void onSocketDidWriteDataWithTag(ZDAsyncSocket&, long tag) override {
    writeTags.push_back(tag);
    events.push_back("write " + std::to_string(tag));
  }
  double onSocketShouldTimeoutReadWithTag(ZDAsyncSocket&, long, double elapsed, size_t) override {
    timeoutElapsed.push_back(elapsed);
    if (timeoutExtensions.empty()) return 0.0;
    double extra = timeoutExtensions.front();
    timeoutExtensions.erase(timeoutExtensions.begin());
    return extra;
  }
  void onSocketDidSecure(ZDAsyncSocket&, bool success) override {
    secured = success;
    events.push_back(success ? "secure" : "secure failed");
  }
};

class ZDAsyncSocketTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (socket_) socket_->setDelegate(nullptr);
    socket_ = nullptr;
    if (peerThread_.joinable()) peerThread_.join();
    ns::RunLoop::main().runUntilIdle();
    plat::TlsSocket::setTrustedCertificatesFile({});
  }

  // Pumps the main run loop until the condition holds (false after 10 s of real time).
  static bool pumpUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ns::RunLoop::main().waitAndRunOnce(0.02);
    }
    return true;
  }

  // Connects the socket to the peer, which runs script on its own thread once it has accepted.
  void connectToPeer(std::function<void(standin::LoopbackPeer&)> script) {
    peerThread_ = std::thread([this, script] {
      if (peer_.accept()) script(peer_);
    });
    socket_ = ns::make<ZDAsyncSocket>(&recorder_);
    ns::Error error;
    ASSERT_TRUE(socket_->connectToHost("127.0.0.1", peer_.port(), 5.0, &error)) << error.localizedDescription;
    ASSERT_TRUE(pumpUntil([&] { return recorder_.connected; }));
  }

  plat::TlsSettings clientSettings() const {
    plat::TlsSettings settings;
    settings.caFile = certificates_.caFile();
    return settings;
  }

  standin::TestCertificates certificates_;
  standin::LoopbackPeer peer_;
  std::thread peerThread_;
  Recorder recorder_;
  ns::Ref<ZDAsyncSocket> socket_;
};

TEST_F(ZDAsyncSocketTest, TwoTerminatedRecordsInOneSegmentGiveTwoReadsTheSecondFromTheBuffer) {
  connectToPeer([](standin::LoopbackPeer& peer) { peer.send(std::string("one\0two\0", 8)); });
  socket_->readDataToData(ZDAsyncSocket::ZeroData(), -1.0, 1);
  ASSERT_TRUE(pumpUntil([&] { return recorder_.reads.size() == 1; }));
  peerThread_.join();
  peer_.closeConnection();  // the stream now ends: the second record can only come from the buffer
  socket_->readDataToData(ZDAsyncSocket::ZeroData(), -1.0, 2);
  ASSERT_TRUE(pumpUntil([&] { return recorder_.reads.size() == 2 || recorder_.disconnected; }));
  ASSERT_EQ(recorder_.reads, (std::vector<std::string>{std::string("one\0", 4), std::string("two\0", 4)}));
  EXPECT_TRUE(recorder_.partialLengths.empty());
}

TEST_F(ZDAsyncSocketTest, ATerminatorSplitOverTwoNetworkReadsIsFound) {
  std::atomic<bool> firstHalfSeen{false};
  connectToPeer([&](standin::LoopbackPeer& peer) {
    peer.send("abc\r");
    while (!firstHalfSeen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    peer.send("\nrest");
  });
  socket_->readDataToData(ZDAsyncSocket::CRLFData(), -1.0, 7);
  ASSERT_TRUE(pumpUntil([&] { return !recorder_.partialLengths.empty(); }));
  firstHalfSeen = true;
  ASSERT_TRUE(pumpUntil([&] { return !recorder_.reads.empty(); }));
  EXPECT_EQ(recorder_.reads[0], "abc\r\n");
}

TEST_F(ZDAsyncSocketTest, BufferedRecordsAndATerminatorBegunInTheBufferAreReadWhole) {
  std::atomic<bool> twoSeen{false};
  connectToPeer([&](standin::LoopbackPeer& peer) {
    peer.send("a\r\nbb\r\nccc\r");
    while (!twoSeen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    peer.send("\n");
  });
  for (long tag = 1; tag <= 3; ++tag) socket_->readDataToData(ZDAsyncSocket::CRLFData(), -1.0, tag);
  ASSERT_TRUE(pumpUntil([&] { return recorder_.reads.size() == 2 && !recorder_.partialLengths.empty(); }));
  twoSeen = true;
  ASSERT_TRUE(pumpUntil([&] { return recorder_.reads.size() == 3; }));
  EXPECT_EQ(recorder_.reads, (std::vector<std::string>{"a\r\n", "bb\r\n", "ccc\r\n"}));
  EXPECT_EQ(recorder_.partialLengths, std::vector<size_t>{4});  // "ccc\r" came from the buffer in one step
}

// Bytes that are all there at once still come in reads of at most 64 KiB, so that a peer sending
// faster than the loop reads never grows one read without end.
TEST_F(ZDAsyncSocketTest, AReadOfWhateverIsAvailableStopsAt64KiB) {
  constexpr size_t kSent = 1024 * 1024;
  std::string sent(kSent, '\0');
  for (size_t at = 0; at < kSent; ++at) sent[at] = static_cast<char>('a' + at % 23);
  std::atomic<bool> allSent{false};
  connectToPeer([&](standin::LoopbackPeer& peer) { allSent = peer.send(sent); });
  // The peer fills the connection's buffers before the first read.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string received;
  while (received.size() < kSent) {
    const size_t readsBefore = recorder_.reads.size();
    socket_->readDataWithTimeout(-1.0, 1);
    ASSERT_TRUE(pumpUntil([&] { return recorder_.reads.size() > readsBefore; }));
    EXPECT_LE(recorder_.reads.back().size(), 64u * 1024);
    received += recorder_.reads.back();
  }
  EXPECT_TRUE(received == sent);
  peerThread_.join();
  EXPECT_TRUE(allSent.load());
}

TEST_F(ZDAsyncSocketTest, ALimitShorterThanTheTerminatorIsIgnoredAndReachingALimitClosesWithCode3) {
  connectToPeer([](standin::LoopbackPeer& peer) { peer.send("abcdefgh"); });
  socket_->readDataToData(ZDAsyncSocket::CRLFData(), -1.0, 1, 1);  // shorter than "\r\n": ignored
  socket_->readDataToLength(2, -1.0, 2);
  socket_->readDataToData(ZDAsyncSocket::ZeroData(), -1.0, 4, 3);
  ASSERT_TRUE(pumpUntil([&] { return recorder_.disconnected; }));
  EXPECT_EQ(recorder_.reads, std::vector<std::string>{"ab"});
  ASSERT_TRUE(recorder_.error);
  EXPECT_EQ(recorder_.error->domain, "AsyncSocketErrorDomain");
  EXPECT_EQ(recorder_.error->code, 3);
}

TEST_F(ZDAsyncSocketTest, TenThousandBytesGoOutInPiecesOf4096AndReportOnce) {
  connectToPeer([this](standin::LoopbackPeer& peer) {
    if (peer.secureAsServer(certificates_.serverCertificateFile(), certificates_.serverKeyFile())) {
      peer.receiveAtLeast(10000);
    }
  });
  socket_->startTLS(clientSettings());
  socket_->writeData(bytes(std::string(10000, 'x')), 5.0, 42);
  ASSERT_TRUE(pumpUntil([&] { return !recorder_.writeTags.empty(); }));
  peerThread_.join();
  // Each TLS record carries one write step, so the peer sees the step sizes.
  EXPECT_EQ(peer_.chunkSizes(), (std::vector<size_t>{4096, 4096, 1808}));
  EXPECT_EQ(recorder_.writeTags, std::vector<long>{42});
  EXPECT_EQ(recorder_.secured, true);
}

TEST_F(ZDAsyncSocketTest, TlsWaitsForThePendingReadAndLaterReadsWaitForTls) {
  connectToPeer([this](standin::LoopbackPeer& peer) {
    peer.send("abc");
    if (peer.secureAsServer(certificates_.serverCertificateFile(), certificates_.serverKeyFile())) peer.send("hello");
  });
  socket_->readDataToLength(3, -1.0, 1);
  socket_->startTLS(clientSettings());
  socket_->readDataToLength(5, -1.0, 2);
  ASSERT_TRUE(pumpUntil([&] { return recorder_.reads.size() == 2; }));
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"connect 127.0.0.1", "read 1 abc", "secure", "read 2 hello"}));
}

TEST_F(ZDAsyncSocketTest, APeerWithAnotherHostsOrAnotherCasCertificateFailsTls) {
  struct Case {
    const char* name;
    const char* certificateNames;
    bool trustOtherCa;
  };
  for (const Case& c : {Case{"another host", "DNS:elsewhere.test", false}, Case{"another CA", nullptr, true}}) {
    SCOPED_TRACE(c.name);
    standin::TestCertificates served(c.certificateNames ? c.certificateNames : standin::TestCertificates::kLoopbackNames);
    standin::TestCertificates otherCa;
    standin::LoopbackPeer peer;
    Recorder recorder;
    std::thread peerThread([&] {
      if (peer.accept()) peer.secureAsServer(served.serverCertificateFile(), served.serverKeyFile());
    });
    auto socket = ns::make<ZDAsyncSocket>(&recorder);
    ns::Error error;
    ASSERT_TRUE(socket->connectToHost("127.0.0.1", peer.port(), 5.0, &error));
    plat::TlsSettings settings;
    settings.caFile = c.trustOtherCa ? otherCa.caFile() : served.caFile();
    socket->startTLS(settings);
    socket->readDataWithTimeout(-1.0, 1);
    EXPECT_TRUE(pumpUntil([&] { return recorder.disconnected; }));
    peerThread.join();
    EXPECT_NE(recorder.secured, true);
    ASSERT_TRUE(recorder.error);
    EXPECT_EQ(recorder.error->domain, "kCFStreamErrorDomainSSL");
    EXPECT_TRUE(recorder.reads.empty());
  }
}

TEST_F(ZDAsyncSocketTest, AReadTimeOutExtendedBy5SecondsReportsTheExtendedElapsedTime) {
  connectToPeer([](standin::LoopbackPeer&) {});
  auto clock = std::make_shared<plat::ManualClock>(0.0);
  ns::RunLoop::main().setClock(clock);
  recorder_.timeoutExtensions = {5.0};
  socket_->readDataToLength(10, 2.0, 9);
  ns::RunLoop::main().runUntilIdle();
  ns::RunLoop::main().advanceClock(2.0);
  EXPECT_EQ(recorder_.timeoutElapsed, std::vector<double>{2.0});
  EXPECT_FALSE(recorder_.disconnected);
  ns::RunLoop::main().advanceClock(4.9);
  EXPECT_FALSE(recorder_.disconnected);
  ns::RunLoop::main().advanceClock(0.2);
  ns::RunLoop::main().setClock(nullptr);
  EXPECT_EQ(recorder_.timeoutElapsed, (std::vector<double>{2.0, 7.0}));
  EXPECT_TRUE(recorder_.disconnected);
  ASSERT_TRUE(recorder_.error);
  EXPECT_EQ(recorder_.error->code, ZDAsyncSocket::kReadTimeoutError);
}

TEST_F(ZDAsyncSocketTest, DisconnectAfterWritingFinishesTheWritesRefusesNewRequestsAndCloses) {
  connectToPeer([](standin::LoopbackPeer& peer) { peer.receiveUntilEnd(); });
  socket_->writeData(bytes("first "), -1.0, 1);
  socket_->writeData(bytes("second"), -1.0, 2);
  socket_->disconnectAfterWriting();
  socket_->writeData(bytes(" refused"), -1.0, 3);
  socket_->readDataToLength(1, -1.0, 4);
  ASSERT_TRUE(pumpUntil([&] { return recorder_.disconnected; }));
  peerThread_.join();
  EXPECT_EQ(peer_.received(), "first second");
  EXPECT_EQ(recorder_.writeTags, (std::vector<long>{1, 2}));
  EXPECT_TRUE(recorder_.reads.empty());
  EXPECT_FALSE(recorder_.error);
}

TEST_F(ZDAsyncSocketTest, ItsOwnAcceptSideServesIPv4AndIPv6) {
  for (const char* loopback : {"127.0.0.1", "::1"}) {
    SCOPED_TRACE(loopback);
    Recorder serverSide;
    Recorder clientSide;
    auto listener = ns::make<ZDAsyncSocket>(&serverSide);
    ns::Error error;
    ASSERT_TRUE(listener->acceptOnAddress(std::string("localhost"), 0, &error)) << error.localizedDescription;
    auto client = ns::make<ZDAsyncSocket>(&clientSide);
    ASSERT_TRUE(client->connectToHost(loopback, listener->localPort(), 5.0, &error)) << error.localizedDescription;
    ASSERT_TRUE(pumpUntil([&] { return clientSide.connected && serverSide.connected; }));
    EXPECT_EQ(client->isIPv6(), std::string(loopback) == "::1");
    ASSERT_EQ(serverSide.accepted.size(), 1u);
    serverSide.accepted[0]->readDataToData(ZDAsyncSocket::LFData(), 5.0, 1);
    client->writeData(bytes("ping\n"), 5.0, 1);
    ASSERT_TRUE(pumpUntil([&] { return !serverSide.reads.empty(); }));
    EXPECT_EQ(serverSide.reads[0], "ping\n");
    client->setDelegate(nullptr);
    serverSide.accepted.clear();
    listener->disconnect();
    EXPECT_TRUE(serverSide.disconnected);
  }
}

// "localhost" stands for both loopback addresses: a peer listening on ::1 alone is reached once
// 127.0.0.1 refuses, and TLS still verifies the name connected to, not the address it was reached at.
// In a network of its own, where no other process holds the port at 127.0.0.1.
TEST_F(ZDAsyncSocketTest, WhenAnAddressRefusesTheHostsNextIsTriedAndItsNameVerified) {
  RUN_IN_NETWORK_NAMESPACE("loopback", "none");
  standin::LoopbackPeer six("::1");
  const test_support::RefusingPort four("127.0.0.1", six.port());
  ASSERT_TRUE(four.bound());
  peerThread_ = std::thread([&] {
    if (six.accept() &&
        six.secureAsServer(certificates_.serverCertificateFile(), certificates_.serverKeyFile()))
      six.send("hello");
  });
  socket_ = ns::make<ZDAsyncSocket>(&recorder_);
  ns::Error error;
  ASSERT_TRUE(socket_->connectToHost("localhost", six.port(), 5.0, &error)) << error.localizedDescription;
  socket_->startTLS(clientSettings());
  socket_->readDataToLength(5, -1.0, 1);
  const bool read = pumpUntil([&] { return !recorder_.reads.empty() || recorder_.disconnected; });
  peerThread_.join();
  ASSERT_TRUE(read);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"connect ::1", "secure", "read 1 hello"}));
}

TEST_F(ZDAsyncSocketTest, APlaceholderHostIsNeverResolvedOrConnected) {
  socket_ = ns::make<ZDAsyncSocket>(&recorder_);
  ns::Error error;
  EXPECT_FALSE(socket_->connectToHost("presence.zuraduzav.example", 61613, 5.0, &error));
  EXPECT_EQ(error.domain, "kCFStreamErrorDomainNetDB");
  EXPECT_FALSE(socket_->isConnected());
  ns::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(recorder_.events.empty());
}

TEST_F(ZDAsyncSocketTest, ConnectingWithoutADelegateOrTwiceRaises) {
  auto lonely = ns::make<ZDAsyncSocket>();
  ns::Error error;
  EXPECT_THROW(lonely->connectToHost("127.0.0.1", peer_.port(), &error), ns::Exception);
  connectToPeer([](standin::LoopbackPeer&) {});
  EXPECT_THROW(socket_->connectToHost("127.0.0.1", peer_.port(), &error), ns::Exception);
}

}  // namespace
