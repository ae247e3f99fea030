// PrivateBroker: configuration, start, readiness and stop of the private broker.
#include "tests/social/broker/PrivateBroker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

namespace broker_test {

namespace {

namespace fs = std::filesystem;

// Runs a throwaway message broker as child processes for tests. The constructor picks free
// loopback ports, writes a configuration and a plugin list into a folder named after the process
// id, then starts epmd and the broker, both told the same epmd port. It returns without waiting,
// so waitUntilListening has to succeed before a client uses the STOMP port. The destructor ends
// both processes and deletes the folder, and with it the output that log reads.
const fs::path kBrokerScript = "/usr/lib/rabbitmq/bin/rabbitmq-server";
const fs::path kEpmd = "/usr/bin/epmd";
constexpr int kBrokerStartSeconds = 120;

// Binding to port 0 lets the kernel choose an unused port, which getsockname then reads back; the
// result is 0 if either call fails.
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

// Tells only that a TCP connection is accepted; no TLS handshake or STOMP login is tried.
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

}  // namespace

bool PrivateBroker::isInstalled() { return fs::exists(kBrokerScript) && fs::exists(kEpmd); }

PrivateBroker::PrivateBroker(const standin::TestCertificates& certificates)
    : directory_(fs::temp_directory_path() / ("stomp-broker-" + std::to_string(::getpid()))),
      stompPort_(freePort()) {
  // A folder left by an earlier process with the same id would hand its old node data to the new
  // broker.
  fs::remove_all(directory_);
  fs::create_directories(directory_);
  std::string epmdPort = std::to_string(freePort());
  // The stream is a temporary, closed at the end of the statement, so the file is written out
  // before the broker starts.
  std::ofstream(directory_ / "rabbitmq.conf")
      << "listeners.tcp = none\n"
      << "stomp.listeners.tcp = none\n"
      << "stomp.listeners.ssl.1 = 127.0.0.1:" << stompPort_ << "\n"
      << "ssl_options.cacertfile = " << certificates.caFile() << "\n"
      << "ssl_options.certfile = " << certificates.serverCertificateFile() << "\n"
      << "ssl_options.keyfile = " << certificates.serverKeyFile() << "\n"
      << "ssl_options.verify = verify_none\n"
      << "ssl_options.fail_if_no_peer_cert = false\n"
      // The client names the server's host in CONNECT, which the broker takes as the virtual host.
      << "default_vhost = 127.0.0.1\n"
      << "stomp.default_vhost = 127.0.0.1\n"
      << "default_user = u42\n"
      << "default_pass = " << kToken << "\n"
      << "loopback_users = none\n"
      << "log.console = false\n";
  std::ofstream(directory_ / "enabled_plugins") << "[rabbitmq_stomp].\n";
  epmd_ = std::make_unique<standin::ChildProcess>(
      std::vector<std::string>{kEpmd.string(), "-port", epmdPort, "-address", "127.0.0.1"},
      standin::ChildProcess::Pipes::None);
  const std::string d = directory_.string();
  // exec, and then env, replace the shell under the same process id, so a signal sent to the child
  // reaches the script. With process id 4321 the node is stomptest4321@localhost.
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

PrivateBroker::~PrivateBroker() {
  broker_.reset();  // SIGTERM: the script stops the node and waits for it
  // The node is registered with this epmd, so epmd has to outlast it.
  epmd_.reset();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(directory_, ignored);
}

bool PrivateBroker::waitUntilListening() const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kBrokerStartSeconds);
  while (!acceptsConnections(stompPort_)) {
    // Checked only after a failed probe, so a broker that answers late in the wait still counts.
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::usleep(200000);
  }
  return true;
}

std::string PrivateBroker::log() const {
  std::ifstream in(directory_ / "broker.out");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace broker_test
