// ZDStompClient against a real STOMP broker: Debian's rabbitmq-server with its STOMP plugin, started
// for the test on a private node name, private ports and its own epmd, serving STOMP over TLS with a
// test CA, and stopped by pid (broker first, then its epmd). The broker's default user is the player
// with the access token as password. Skipped where the package is not installed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ZDStompClient.h"
#include "ns/RunLoop.h"
#include "standin/ChildProcess.h"
#include "standin/TestCertificates.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBrokerScript = "/usr/lib/rabbitmq/bin/rabbitmq-server";
const fs::path kEpmd = "/usr/bin/epmd";
constexpr const char* kToken = "token-u42";
constexpr int kBrokerStartSeconds = 120;

uint16_t freePort() {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(probe);
  return port;
}

bool acceptsConnections(uint16_t port) {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return connected;
}

bool pumpUntil(const std::function<bool()>& condition, int seconds) {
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

// The broker and its epmd, in a temporary directory; the destructor stops both by pid.
class PrivateBroker {
 public:
  explicit PrivateBroker(const standin::TestCertificates& certificates)
      : directory_(fs::temp_directory_path() / ("stomp-broker-" + std::to_string(::getpid()))),
        stompPort_(freePort()) {
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    std::string epmdPort = std::to_string(freePort());
    std::ofstream(directory_ / "rabbitmq.conf")
        << "listeners.tcp = none\n"
        << "stomp.listeners.tcp = none\n"
        << "stomp.listeners.ssl.1 = 127.0.0.1:" << stompPort_ << "\n"
        << "ssl_options.cacertfile = " << certificates.caFile() << "\n"
        << "ssl_options.certfile = " << certificates.serverCertificateFile() << "\n"
        << "ssl_options.keyfile = " << certificates.serverKeyFile() << "\n"
        << "ssl_options.verify = verify_none\n"
        << "ssl_options.fail_if_no_peer_cert = false\n"
        << "default_user = u42\n"
        << "default_pass = " << kToken << "\n"
        << "loopback_users = none\n"
        << "log.console = false\n";
    std::ofstream(directory_ / "enabled_plugins") << "[rabbitmq_stomp].\n";
    epmd_ = std::make_unique<standin::ChildProcess>(
        std::vector<std::string>{kEpmd.string(), "-port", epmdPort, "-address", "127.0.0.1"},
        standin::ChildProcess::Pipes::None);
    const std::string d = directory_.string();
    std::string command = "exec /usr/bin/env HOME=" + d + " ERL_EPMD_PORT=" + epmdPort +
                          " RABBITMQ_NODENAME=stomptest" + std::to_string(::getpid()) + "@localhost" +
                          " RABBITMQ_DIST_PORT=" + std::to_string(freePort()) + " RABBITMQ_NODE_IP_ADDRESS=127.0.0.1" +
                          " RABBITMQ_CONFIG_FILE=" + d + "/rabbitmq.conf RABBITMQ_ENABLED_PLUGINS_FILE=" + d +
                          "/enabled_plugins RABBITMQ_MNESIA_BASE=" + d + "/mnesia RABBITMQ_LOG_BASE=" + d +
                          "/log RABBITMQ_PID_FILE=" + d + "/broker.pid RABBITMQ_CONF_ENV_FILE=/dev/null" +
                          " RABBITMQ_FEATURE_FLAGS_FILE=" + d + "/feature_flags " + kBrokerScript.string() + " >" + d +
                          "/broker.out 2>&1";
    broker_ = std::make_unique<standin::ChildProcess>(std::vector<std::string>{"/bin/sh", "-c", command},
                                                      standin::ChildProcess::Pipes::None);
  }

  ~PrivateBroker() {
    broker_.reset();  // SIGTERM: the script stops the node and waits for it
    epmd_.reset();
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }

  uint16_t stompPort() const { return stompPort_; }
  bool waitUntilListening() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kBrokerStartSeconds);
    while (!acceptsConnections(stompPort_)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ::usleep(200000);
    }
    return true;
  }
  std::string log() const {
    std::ifstream in(directory_ / "broker.out");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  fs::path directory_;
  uint16_t stompPort_;
  std::unique_ptr<standin::ChildProcess> epmd_;
  std::unique_ptr<standin::ChildProcess> broker_;
};

TEST(ZDStompBrokerTest, ConnectsSubscribesAndReceivesWhatASecondConnectionPublishes) {
  if (!fs::exists(kBrokerScript) || !fs::exists(kEpmd)) {
    GTEST_SKIP() << "rabbitmq-server is not installed (Debian package rabbitmq-server with its STOMP plugin): "
                    "the real-broker test is skipped";
  }
  standin::TestCertificates certificates;
  PrivateBroker broker(certificates);
  ASSERT_TRUE(broker.waitUntilListening()) << broker.log();
  plat::TlsSocket::setTrustedCertificatesFile(certificates.caFile());

  // The service's side first: a second connection declares the player's queue, as the service does
  // for each player, and stays to publish.
  BrokerRecorder service;
  auto second = ns::make<ZDStompClient>("127.0.0.1", 0u + broker.stompPort(), "u42", kToken, &service, true);
  ASSERT_TRUE(pumpUntil([&] { return service.connected || service.disconnected; }, 30)) << broker.log();
  ASSERT_TRUE(service.connected) << "CONNECT (STOMP 1.0) was refused";
  second->subscribeToDestination("/queue/u42", ns::Dictionary{{"receipt", ns::Value("declared")}});
  ASSERT_TRUE(pumpUntil([&] { return !service.receipts.empty() || !service.errors.empty(); }, 30));
  ASSERT_EQ(service.receipts, std::vector<std::string>{"declared"}) << testing::PrintToString(service.errors);
  second->unsubscribeFromDestination("/queue/u42");

  BrokerRecorder player;
  auto client = ns::make<ZDStompClient>("127.0.0.1", 0u + broker.stompPort(), "u42", kToken, &player, true);
  ASSERT_TRUE(pumpUntil([&] { return player.connected || player.disconnected; }, 30)) << broker.log();
  ASSERT_TRUE(player.connected);
  EXPECT_FALSE(client->sessionId().empty());
  client->subscribeToDestination("/amq/queue/u42", ns::Dictionary{{"auto-delete", ns::Value("true")},
                                                                  {"exclusive", ns::Value("true")},
                                                                  {"receipt", ns::Value("subscribed")}});
  ASSERT_TRUE(pumpUntil([&] { return !player.receipts.empty() || !player.errors.empty(); }, 30));
  ASSERT_EQ(player.receipts, std::vector<std::string>{"subscribed"}) << testing::PrintToString(player.errors);

  ns::Dictionary headers{{"destination", ns::Value("/amq/queue/u42")}, {"x-presence", ns::Value("online")}};
  second->sendFrame("SEND", &headers, std::string("friend is online"));

  ASSERT_TRUE(pumpUntil([&] { return !player.messages.empty(); }, 30));
  const auto& [body, received] = player.messages[0];
  // The sender's frame ends its body with "\n"; the zero byte and one "\n" follow from the decoding.
  EXPECT_EQ(body, std::string("friend is online\n\0\n", 19));
  EXPECT_EQ(received.objectForKey("destination").stringValue(), "/queue/u42");  // the broker names the queue so
  EXPECT_EQ(received.objectForKey("x-presence").stringValue(), "online");
  EXPECT_FALSE(received.objectForKey("message-id").stringValue().empty());
  EXPECT_TRUE(player.errors.empty()) << testing::PrintToString(player.errors);
  EXPECT_TRUE(service.messages.empty()) << "the unsubscribed declaring connection took the message";

  client->setDelegate(nullptr);
  second->setDelegate(nullptr);
  client->disconnect();
  second->disconnect();
  plat::TlsSocket::setTrustedCertificatesFile({});
}

}  // namespace
