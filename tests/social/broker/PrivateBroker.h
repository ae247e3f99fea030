// PrivateBroker: Debian's rabbitmq-server with its STOMP plugin, started for a test on a private node
// name, private ports and its own epmd, serving STOMP over TLS with a test CA, and stopped by pid
// (broker first, then its epmd). Its default user is the player "u42" with the access token as
// password. Also what the broker suites share: a recorder of a STOMP client's events and a pump of
// the main run loop.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/presence/ZDStompClient.h"
#include "tests/standin/ChildProcess.h"
#include "tests/standin/TestCertificates.h"

namespace broker_test {

constexpr const char* kToken = "token-u42";

// Runs the main run loop until the condition holds; false when the seconds passed first.
inline bool pumpUntil(const std::function<bool()>& condition, int seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ns::RunLoop::main().waitAndRunOnce(0.05);
  }
  return true;
}

struct BrokerRecorder : ZDStompClientDelegate {
  bool connected = false;
  bool disconnected = false;
  std::vector<std::string> receipts;
  std::vector<std::string> errors;
  std::vector<std::pair<std::string, ns::Dictionary>> messages;

  void stompClientDidConnect(ZDStompClient&) override { connected = true; }
  void stompClient(ZDStompClient&, const std::string& body, const ns::Dictionary& headers) override {
    messages.emplace_back(body, headers);
  }
  void serverDidSendReceipt(ZDStompClient&, const std::string& receiptId) override { receipts.push_back(receiptId); }
  void serverDidSendError(ZDStompClient&, const std::optional<std::string>& message, const std::string& body) override {
    errors.push_back(message.value_or("<nil>") + ": " + body);
  }
  void stompClientDidDisconnect(ZDStompClient&) override { disconnected = true; }
};

class PrivateBroker {
 public:
  // Whether rabbitmq-server and epmd are installed.
  static bool isInstalled();

  // Writes the configuration and starts epmd and the broker; waitUntilListening tells when it serves.
  explicit PrivateBroker(const standin::TestCertificates& certificates);
  ~PrivateBroker();

  uint16_t stompPort() const { return stompPort_; }
  bool waitUntilListening() const;
  // The broker's console output, for failure messages.
  std::string log() const;

 private:
  std::filesystem::path directory_;
  uint16_t stompPort_;
  std::unique_ptr<standin::ChildProcess> epmd_;
  std::unique_ptr<standin::ChildProcess> broker_;
};

}  // namespace broker_test
