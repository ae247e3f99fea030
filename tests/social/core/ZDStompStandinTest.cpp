// ZDStompClient against the service stand-in's STOMP-over-TLS port: login with the access token,
// recorded SUBSCRIBE, SEND and ACK, pushed MESSAGE and ERROR frames, a dropped connection, a pushed
// frame past the size bound, and a refused passcode.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/presence/ZDStompClient.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"

namespace {

struct StandinStompRecorder : ZDStompClientDelegate {
  bool connected = false;
  bool disconnected = false;
  std::vector<std::pair<std::string, ns::Dictionary>> messages;
  std::vector<std::pair<std::optional<std::string>, std::string>> errors;

  void stompClientDidConnect(ZDStompClient&) override { connected = true; }
  void stompClient(ZDStompClient&, const std::string& body, const ns::Dictionary& headers) override {
    messages.emplace_back(body, headers);
  }
  void serverDidSendError(ZDStompClient&, const std::optional<std::string>& message, const std::string& body) override {
    errors.emplace_back(message, body);
  }
  void stompClientDidDisconnect(ZDStompClient&) override { disconnected = true; }
};

// Tests the condition before the deadline, so one that already holds returns true without running
// the loop. The 30 seconds are an upper limit for a failing test; a passing one leaves as soon as
// the condition holds.
bool pumpStompUntil(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ns::RunLoop::main().waitAndRunOnce(0.02);
  }
  return true;
}

class ZDStompStandinTest : public ::testing::Test {
 protected:
  // Both steps must come before connect(): the token is what the server accepts as a passcode, and
  // without the trusted file the TLS handshake would fail.
  void SetUp() override {
    standin_.addToken("token-u42", "token secret");
    plat::TlsSocket::setTrustedCertificatesFile(standin_.caFile());
  }
  void TearDown() override {
    // The delegate is cleared before the client is released, so that nothing is recorded during
    // the shutdown. The loop then runs until idle to finish work the client left behind, and only
    // after that is the shared trust setting undone.
    if (client_) client_->setDelegate(nullptr);
    client_ = nullptr;
    ns::RunLoop::main().runUntilIdle();
    plat::TlsSocket::setTrustedCertificatesFile({});
  }

  // Kept out of SetUp so that a test can choose its passcode, including one the server does not
  // know.
  void connect(const std::string& passcode) {
    client_ = ns::make<ZDStompClient>("127.0.0.1", 0u + standin_.stompPort(), "u42", passcode, &recorder_, true);
  }

  standin::StandinServer standin_{standin::StandinServer::Transport::Https};
  StandinStompRecorder recorder_;
  ns::Ref<ZDStompClient> client_;
};

TEST_F(ZDStompStandinTest, LogsInWithTheTokenAndItsFramesAreRecorded) {
  connect("token-u42");
  ASSERT_TRUE(pumpStompUntil([&] { return recorder_.connected; }));
  // The second argument of 1 makes the frame say ack:client, as checked below.
  client_->subscribeToDestination("/amq/queue/u42", 1);
  client_->sendMessage("hello", "/topic/friends");
  client_->ack(ns::Dictionary{{"message-id", ns::Value("m-7")}});
  // Four counts the CONNECT frame too, which the server records ahead of the three sent here.
  ASSERT_TRUE(pumpStompUntil([&] { return standin_.stompFrames().size() == 4; }));
  auto frames = standin_.stompFrames();
  EXPECT_EQ(frames[0].command, "CONNECT");
  EXPECT_EQ(frames[0].headers, (standin::NameValueList{{"login", "u42"}}));  // the passcode is not kept
  EXPECT_EQ(frames[1].command, "SUBSCRIBE");
  EXPECT_EQ(frames[1].headers, (standin::NameValueList{{"destination", "/amq/queue/u42"}, {"ack", "client"}}));
  EXPECT_EQ(frames[2].command, "SEND");
  // The client adds two headers to the given destination: the exchange, and a content-length of 5
  // for "hello".
  EXPECT_EQ(frames[2].headers, (standin::NameValueList{{"destination", "/topic/friends"},
                                                       {"exchange", "amq.topic"},
                                                       {"content-length", "5"}}));
  EXPECT_EQ(frames[2].body, "hello");
  EXPECT_EQ(frames[3].command, "ACK");
  EXPECT_EQ(frames[3].headers, (standin::NameValueList{{"message-id", "m-7"}}));
  // Ties the recorded frame to this connection: the server's session for it must be the id that
  // the client took from CONNECTED.
  EXPECT_EQ(frames[3].session, client_->sessionId());
}

TEST_F(ZDStompStandinTest, PushedMessagesAndErrorsReachTheDelegateAndADropIsADisconnect) {
  connect("token-u42");
  ASSERT_TRUE(pumpStompUntil([&] { return recorder_.connected; }));
  standin_.pushStompMessage({{"destination", "/amq/queue/u42"}, {"message-id", "m-1"}}, "line one\nline two");
  ASSERT_TRUE(pumpStompUntil([&] { return !recorder_.messages.empty(); }));
  EXPECT_EQ(recorder_.messages[0].first, "line one\nline two");
  EXPECT_EQ(recorder_.messages[0].second.objectForKey("message-id").stringValue(), "m-1");

  // Sent without a message header, so the delegate must get an empty optional and not an empty
  // string.
  standin_.sendStompError(std::nullopt, "no message header");
  ASSERT_TRUE(pumpStompUntil([&] { return !recorder_.errors.empty(); }));
  EXPECT_EQ(recorder_.errors[0].first, std::nullopt);

  standin_.dropStompConnections();
  EXPECT_TRUE(pumpStompUntil([&] { return recorder_.disconnected; }));
}

// A pushed frame that claims a body past the bound drops the connection at once, instead of keeping
// it open for bytes that would fill the memory.
TEST_F(ZDStompStandinTest, APushedFrameBeyondTheBoundDropsTheConnection) {
  connect("token-u42");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder_.connected; }));
  // The header claims 10^17 bytes while the body is empty, so the number alone has to cause the
  // drop; no flood of bytes is needed.
  standin_.pushStompMessage({{"destination", "/amq/queue/u42"}, {"content-length", "100000000000000000"}},
                            "");
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder_.disconnected; }));
  EXPECT_TRUE(recorder_.messages.empty());
  EXPECT_FALSE(client_->socket().isConnected());
}

TEST_F(ZDStompStandinTest, AnUnknownPasscodeIsRefusedWithAnErrorAndTheConnectionCloses) {
  connect("not-a-token");
  // Waits for the disconnect and not for the error. Exactly one error must have been reported by
  // then, which shows that the refusal reaches the delegate before the close does.
  ASSERT_TRUE(pumpStompUntil([&] { return recorder_.disconnected; }));
  EXPECT_FALSE(recorder_.connected);
  ASSERT_EQ(recorder_.errors.size(), 1u);
  EXPECT_EQ(recorder_.errors[0].first, "Access refused");
}

}  // namespace
