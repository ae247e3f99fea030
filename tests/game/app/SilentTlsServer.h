// SilentTlsServer: a server on a 127.0.0.1 port that takes every connection, completes the TLS
// handshake with a certificate signed by a test CA of its own, reads every request to the end of its
// head, and never sends a byte: an overloaded back end behind a TLS terminator. Serves on a thread
// of its own until it is destroyed, which closes every connection.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/plat/net/TlsSocket.h"
#include "tests/standin/TestCertificates.h"

namespace game_process {

class SilentTlsServer {
 public:
  // Listens on the port (0: any free one); throws std::runtime_error when it cannot.
  explicit SilentTlsServer(int port = 0);
  ~SilentTlsServer();
  SilentTlsServer(const SilentTlsServer&) = delete;
  SilentTlsServer& operator=(const SilentTlsServer&) = delete;

  int port() const { return port_; }
  // The CA the client must trust.
  std::string caFile() const { return certificates_.caFile(); }
  // How many request heads have arrived so far, over every connection.
  int requestsRead() const { return requestsRead_.load(); }

 private:
  void serve();

  standin::TestCertificates certificates_;
  std::unique_ptr<plat::TlsSocket> listener_;  // the server's thread's once it runs
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::atomic<int> requestsRead_{0};
  std::thread thread_;
};

}  // namespace game_process
