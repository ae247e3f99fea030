// ZDStompClient: the frames it writes, byte for byte, to a TLS loopback peer; how it reads frames the
// peer sends (two in one segment); and the frame decoding rules, fed straight to its socket side.
#include "core/ZDStompClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ns/RunLoop.h"
#include "standin/LoopbackPeer.h"
#include "standin/TestCertificates.h"

namespace {

using namespace std::string_literals;

struct Frame {
  std::string kind;
  std::optional<std::string> first;  // body, receipt id or error message
  std::string second;                // error body
  ns::Dictionary headers;
};

struct StompRecorder : ZDStompClientDelegate {
  std::vector<Frame> frames;
  bool connected = false;
  bool disconnected = false;

  void stompClientDidConnect(ZDStompClient&) override { connected = true; }
  void stompClient(ZDStompClient&, const std::string& body, const ns::Dictionary& headers) override {
    frames.push_back({"MESSAGE", body, "", headers});
  }
  void serverDidSendReceipt(ZDStompClient&, const std::string& receiptId) override {
    frames.push_back({"RECEIPT", receiptId, "", {}});
  }
  void serverDidSendError(ZDStompClient&, const std::optional<std::string>& message, const std::string& body) override {
    frames.push_back({"ERROR", message, body, {}});
  }
  void stompClientDidDisconnect(ZDStompClient&) override { disconnected = true; }
};

bool pumpUntil(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ns::RunLoop::main().waitAndRunOnce(0.02);
  }
  return true;
}

ns::Data data(const std::string& bytes) { return ns::Data(bytes.data(), bytes.size()); }

TEST(ZDStompClientTest, WritesConnectSubscribeAndPingByteForByteAndReadsTwoFramesFromOneSegment) {
  standin::TestCertificates certificates;
  standin::LoopbackPeer peer;
  plat::TlsSocket::setTrustedCertificatesFile(certificates.caFile());
  const std::string connectFrame = "CONNECT\nlogin:u42\npasscode:token-u42\n\n\0"s;
  const std::string subscribeFrame = "SUBSCRIBE\ndestination:/amq/queue/u42\nack:auto\n\n\0"s;
  const std::string pingFrame = "SEND\ndestination:mcp\n\nping\n\0"s;
  std::thread peerThread([&] {
    if (!peer.accept() || !peer.secureAsServer(certificates.serverCertificateFile(), certificates.serverKeyFile()) ||
        !peer.receiveAtLeast(connectFrame.size())) {
      return;
    }
    peer.send("CONNECTED\nsession:s-1\n\n\0\nMESSAGE\nurl:http://127.0.0.1:8080/a\n\nline1\n\nline3\0"s);
    peer.receiveAtLeast(connectFrame.size() + subscribeFrame.size() + pingFrame.size());
    peer.closeConnection();
  });

  StompRecorder recorder;
  auto client = ns::make<ZDStompClient>("127.0.0.1", 0u + peer.port(), "u42", "token-u42", &recorder, true);
  ASSERT_TRUE(pumpUntil([&] { return recorder.connected && !recorder.frames.empty(); }));
  client->subscribeToDestination("/amq/queue/u42");
  client->pingMcp();
  EXPECT_TRUE(pumpUntil([&] { return recorder.disconnected; }));
  peerThread.join();
  plat::TlsSocket::setTrustedCertificatesFile({});

  EXPECT_EQ(peer.received(), connectFrame + subscribeFrame + pingFrame);
  EXPECT_EQ(client->sessionId(), "s-1");
  ASSERT_EQ(recorder.frames.size(), 1u);
  EXPECT_EQ(recorder.frames[0].kind, "MESSAGE");
  EXPECT_EQ(recorder.frames[0].headers.objectForKey("url").stringValue(), "http://127.0.0.1:8080/a");
  EXPECT_EQ(recorder.frames[0].first, "line1\n\nline3\0\n"s);  // empty body lines kept
  client->setDelegate(nullptr);
}

TEST(ZDStompClientTest, DecodesFramesByTheProtocolsLineRules) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;  // "KIND first|second" per reported frame
  };
  const std::vector<Case> cases = {
      {"one leading LF is dropped", "\nRECEIPT\nreceipt-id:r1\n\n\0"s, {"RECEIPT r1|"}},
      {"two leading LFs drop the frame", "\n\nRECEIPT\nreceipt-id:r1\n\n\0"s, {}},
      {"ERROR without message reports nil", "ERROR\n\ndetails\0"s, {"ERROR <nil>|details\0\n"s}},
      {"ERROR with message", "ERROR\nmessage:bad login\n\n\0"s, {"ERROR bad login|\0\n"s}},
      {"invalid UTF-8 is dropped", "MESSAGE\n\n\xff\xfe\0"s, {}},
      {"unknown commands are ignored", "PONG\n\n\0"s, {}},
      {"a later header replaces an earlier one", "RECEIPT\nreceipt-id:a\nreceipt-id:b:c\n\n\0"s, {"RECEIPT b:c|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StompRecorder recorder;
    auto client = ns::make<ZDStompClient>();
    client->setDelegate(&recorder);
    client->onSocketDidReadData(client->socket(), data(c.bytes), 0);
    client->onSocketDidReadData(client->socket(), data("RECEIPT\nreceipt-id:after\n\n\0"s), 0);  // reading goes on
    std::vector<std::string> seen;
    for (const Frame& frame : recorder.frames) seen.push_back(frame.kind + " " + frame.first.value_or("<nil>") + "|" + frame.second);
    std::vector<std::string> expected = c.expected;
    expected.push_back("RECEIPT after|");
    EXPECT_EQ(seen, expected);
  }
}

TEST(ZDStompClientTest, AHeaderLineWithoutAColonIsAKeyWithAnEmptyValue) {
  StompRecorder recorder;
  auto client = ns::make<ZDStompClient>();
  client->setDelegate(&recorder);
  client->onSocketDidReadData(client->socket(), data("MESSAGE\nflag\nsubscription:0\n\nbody\0"s), 0);
  ASSERT_EQ(recorder.frames.size(), 1u);
  EXPECT_EQ(recorder.frames[0].headers.find("flag")->stringValue(), "");
  EXPECT_EQ(recorder.frames[0].headers.objectForKey("subscription").stringValue(), "0");
  EXPECT_EQ(recorder.frames[0].first, "body\0\n"s);
}

TEST(ZDStompClientTest, APlaceholderHostIsNeverConnectedAndReportsNoDisconnect) {
  StompRecorder recorder;
  auto client = ns::make<ZDStompClient>("presence.zuraduzav.example", 61613u, "u42", "token", &recorder, true);
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(client->socket().isConnected());
  EXPECT_FALSE(recorder.disconnected);
  client->setDelegate(nullptr);
}

}  // namespace
