// LoopbackPeer: the far end of a test connection, driven from a test thread with plain blocking
// steps (each waits at most a few seconds on poll), over plat::TlsSocket: listen on 127.0.0.1 or ::1,
// accept, switch to TLS as a server with test certificates, send, and record what arrives chunk by
// chunk (a TLS chunk is one record, so the sender's write sizes stay visible).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/plat/net/TlsSocket.h"

namespace standin {

class LoopbackPeer {
 public:
  // Listens on address ("127.0.0.1" or "::1") at a free port; throws std::runtime_error on failure.
  explicit LoopbackPeer(const std::string& address = "127.0.0.1");
  uint16_t port() const { return listener_->localPort(); }

  // Each returns false when the step fails or times out.
  bool accept();
  bool secureAsServer(const std::string& certificateFile, const std::string& keyFile);
  bool send(const std::string& bytes);
  // Reads until at least count bytes have arrived in total (or the stream ends).
  bool receiveAtLeast(size_t count);
  // Reads until the connection ends; true when it ended cleanly.
  bool receiveUntilEnd();
  void closeConnection() { connection_.reset(); }

  const std::string& received() const { return received_; }
  // Sizes of the reads that brought received() in.
  const std::vector<size_t>& chunkSizes() const { return chunkSizes_; }

 private:
  // Waits for the descriptor to be ready for events; false after the deadline.
  bool waitFor(short events);
  // One read step: >0 bytes, 0 would block, <0 end or failure.
  long readOnce();

  std::unique_ptr<plat::TlsSocket> listener_;
  std::unique_ptr<plat::TlsSocket> connection_;
  std::string received_;
  std::vector<size_t> chunkSizes_;
};

}  // namespace standin
