// plat::TlsSocket on its own: connect outcomes (refused, IPv6, bad addresses, placeholder hosts, each
// address of a name in turn),
// keep-alive on connected IPv4 sockets, the TLS server side against a verifying client, and writes
// to a peer that has gone.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/plat/net/TlsSocket.h"
#include "tests/standin/LoopbackPeer.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/BrokenPipeSignals.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/RefusingPort.h"

namespace {

bool waitWritable(const plat::TlsSocket& socket) {
  pollfd entry{socket.descriptor(), POLLOUT, 0};
  return ::poll(&entry, 1, 5000) == 1;
}

TEST(TlsSocketTest, AConnectedIPv4SocketProbesAfter30IdleSeconds) {
  standin::LoopbackPeer peer;
  std::thread accepting([&] { peer.accept(); });
  plat::SocketError error;
  auto socket = plat::TlsSocket::connect("127.0.0.1", peer.port(), &error);
  ASSERT_TRUE(socket) << error.message;
  ASSERT_TRUE(waitWritable(*socket));
  ASSERT_TRUE(socket->finishConnect(&error)) << error.message;
  accepting.join();
  int keepAlive = 0;
  int idle = 0;
  socklen_t size = sizeof(int);
  ASSERT_EQ(::getsockopt(socket->descriptor(), SOL_SOCKET, SO_KEEPALIVE, &keepAlive, &size), 0);
  ASSERT_EQ(::getsockopt(socket->descriptor(), IPPROTO_TCP, TCP_KEEPIDLE, &idle, &size), 0);
  EXPECT_EQ(keepAlive, 1);
  EXPECT_EQ(idle, 30);
  EXPECT_EQ(socket->peerHost(), "127.0.0.1");
  EXPECT_EQ(socket->peerPort(), peer.port());
}

TEST(TlsSocketTest, ConnectFailuresComeBackAsErrorsInTheirDomains) {
  plat::SocketError error;
  // A port nobody listens on: the connect starts, then finishConnect reports the refusal.
  uint16_t closedPort = 0;
  {
    standin::LoopbackPeer probe;
    closedPort = probe.port();
  }
  auto refused = plat::TlsSocket::connect("127.0.0.1", closedPort, &error);
  ASSERT_TRUE(refused);
  ASSERT_TRUE(waitWritable(*refused));
  EXPECT_FALSE(refused->finishConnect(&error));
  EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
  EXPECT_EQ(error.code, ECONNREFUSED);

  EXPECT_FALSE(plat::TlsSocket::connect("chat.zuraduzav.example", 61613, &error));
  EXPECT_EQ(error.domain, "kCFStreamErrorDomainNetDB");
  EXPECT_FALSE(plat::TlsSocket::connectToAddress({1, 2}, &error));
  EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
  EXPECT_FALSE(plat::TlsSocket::listen("not an address", 0, &error));
}

// A name stands for every address it gives: when one refuses, the connect goes on to the next (on a
// descriptor of its own), whichever of the two the resolver gives first.
TEST(TlsSocketTest, AConnectToANameTriesEachAddressItGives) {
  RUN_IN_NETWORK_NAMESPACE("loopback", "none");
  // The namespace's own mount namespace: a hosts file that gives the name both loopback addresses.
  const std::string hosts = std::string(TEST_BINARY_DIR) + "/twofold_hosts." + std::to_string(::getpid());
  std::ofstream(hosts) << "::1 twofold.test\n127.0.0.1 twofold.test\n";
  ASSERT_EQ(std::system(("mount --bind " + hosts + " /etc/hosts").c_str()), 0);
  std::filesystem::remove(hosts);  // the mount keeps it
  int refusals = 0;
  for (const auto& [listening, refusing] : {std::pair{"::1", "127.0.0.1"}, std::pair{"127.0.0.1", "::1"}}) {
    SCOPED_TRACE(listening);
    standin::LoopbackPeer peer(listening);
    const test_support::RefusingPort other(refusing, peer.port());
    ASSERT_TRUE(other.bound());
    std::thread accepting([&] { peer.accept(); });
    plat::SocketError error;
    auto socket = plat::TlsSocket::connect("twofold.test", peer.port(), &error);
    ASSERT_TRUE(socket) << error.message;
    for (int tried = 0; tried < 2; ++tried) {
      ASSERT_TRUE(waitWritable(*socket));
      if (socket->finishConnect(&error)) break;
      EXPECT_EQ(error.code, ECONNREFUSED);
      ++refusals;
      ASSERT_TRUE(socket->connectToNextAddress(&error)) << error.message;
    }
    accepting.join();
    EXPECT_EQ(socket->peerHost(), listening);
    EXPECT_FALSE(socket->connectToNextAddress(&error)) << "no address is left to try";
  }
  EXPECT_EQ(refusals, 1) << "the resolver's first address refused once";
}

TEST(TlsSocketTest, IPv6LoopbackConnectsAndSpeaksTlsWithTheServerSide) {
  standin::TestCertificates certificates("IP:::1");
  standin::LoopbackPeer peer("::1");
  std::thread serving([&] {
    if (peer.accept() && peer.secureAsServer(certificates.serverCertificateFile(), certificates.serverKeyFile())) {
      peer.send("over six");
    }
  });
  plat::SocketError error;
  auto socket = plat::TlsSocket::connect("::1", peer.port(), &error);
  ASSERT_TRUE(socket) << error.message;
  EXPECT_TRUE(socket->isIPv6());
  ASSERT_TRUE(waitWritable(*socket));
  ASSERT_TRUE(socket->finishConnect(&error));
  plat::TlsSettings settings;
  settings.caFile = certificates.caFile();
  ASSERT_TRUE(socket->startTls(settings, &error));
  std::string received;
  for (int step = 0; step < 500 && received.size() < 8; ++step) {
    if (!socket->isSecure()) {
      ASSERT_NE(socket->continueHandshake(&error), plat::TlsSocket::Handshake::Failed) << error.message;
    } else {
      uint8_t buffer[16];
      long count = socket->read(buffer, sizeof buffer, &error);
      ASSERT_GE(count, 0);
      received.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(count));
    }
    pollfd entry{socket->descriptor(), static_cast<short>(socket->wantsWrite() ? POLLOUT : POLLIN), 0};
    ::poll(&entry, 1, 20);
  }
  serving.join();
  EXPECT_EQ(received, "over six");
}

// A peer that closes right after the handshake: once its end has arrived, TLS writes fail (the first
// one still goes out, and the peer answers it with a reset) without raising SIGPIPE, whose default
// action would end the process.
TEST(TlsSocketTest, WritesToAPeerThatClosedFailWithoutSigpipe) {
  standin::TestCertificates certificates;
  standin::LoopbackPeer peer;
  test_support::BrokenPipeSignals sigpipe;
  for (int connection = 0; connection < 100; ++connection) {
    SCOPED_TRACE(connection);
    std::thread serving([&] {
      if (peer.accept() &&
          peer.secureAsServer(certificates.serverCertificateFile(), certificates.serverKeyFile())) {
        peer.closeConnection();
      }
    });
    plat::SocketError error;
    auto socket = plat::TlsSocket::connect("127.0.0.1", peer.port(), &error);
    ASSERT_TRUE(socket) << error.message;
    ASSERT_TRUE(waitWritable(*socket));
    ASSERT_TRUE(socket->finishConnect(&error)) << error.message;
    plat::TlsSettings settings;
    settings.caFile = certificates.caFile();
    ASSERT_TRUE(socket->startTls(settings, &error));
    plat::TlsSocket::Handshake step;
    while ((step = socket->continueHandshake(&error)) == plat::TlsSocket::Handshake::InProgress) {
      pollfd entry{socket->descriptor(), static_cast<short>(socket->wantsWrite() ? POLLOUT : POLLIN), 0};
      ::poll(&entry, 1, 5000);
    }
    ASSERT_EQ(step, plat::TlsSocket::Handshake::Done) << error.message;
    serving.join();
    // The peer's end, seen without reading (a TLS read would answer it with an alert, a write).
    pollfd closed{socket->descriptor(), POLLRDHUP, 0};
    ASSERT_EQ(::poll(&closed, 1, 10000), 1);
    const uint8_t byte = 'x';
    long written = 0;
    for (int attempt = 0; attempt < 20 && (written = socket->write(&byte, 1, &error)) > 0; ++attempt) {
      pollfd reset{socket->descriptor(), 0, 0};  // waits for POLLERR, which is always reported
      ::poll(&reset, 1, 1000);
    }
    EXPECT_EQ(written, plat::TlsSocket::kFailed);
    EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
    EXPECT_TRUE(error.code == EPIPE || error.code == ECONNRESET) << error.code << " " << error.message;
  }
  EXPECT_EQ(sigpipe.count(), 0);
}

}  // namespace
