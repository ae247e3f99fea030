// LoopbackPeer: blocking steps over a non-blocking plat::TlsSocket, bounded by poll time-outs.
#include "tests/standin/LoopbackPeer.h"

#include <poll.h>

#include <stdexcept>

namespace standin {
namespace {
// Plays the far end of one connection by trying a non-blocking socket call and polling when it
// makes no progress. accept() has to succeed before the other steps can work; secureAsServer() may
// follow, then sending and receiving in either order. Received bytes and read sizes pile up across
// calls. The limit here applies to one poll, so a step that keeps progressing may take longer in
// total.
constexpr int kStepTimeoutMs = 10000;
}

LoopbackPeer::LoopbackPeer(const std::string& address) {
  plat::SocketError error;
  // Port 0 lets the system pick a free port, which port() reports.
  listener_ = plat::TlsSocket::listen(address, 0, &error);
  if (!listener_) throw std::runtime_error("LoopbackPeer cannot listen: " + error.message);
}

bool LoopbackPeer::waitFor(short events) {
  // Before a connection is accepted, the listener is what gets polled.
  int descriptor = connection_ ? connection_->descriptor() : listener_->descriptor();
  pollfd entry{descriptor, events, 0};
  return ::poll(&entry, 1, kStepTimeoutMs) > 0;
}

bool LoopbackPeer::accept() {
  if (!waitFor(POLLIN)) return false;
  plat::SocketError error;
  auto accepted = listener_->accept(&error);
  if (!accepted) return false;
  connection_ = std::move(accepted);
  return connection_->finishConnect(&error);
}

bool LoopbackPeer::secureAsServer(const std::string& certificateFile, const std::string& keyFile) {
  plat::TlsSettings settings;
  settings.isServer = true;
  settings.certificateFile = certificateFile;
  settings.keyFile = keyFile;
  plat::SocketError error;
  if (!connection_ || !connection_->startTls(settings, &error)) return false;
  for (;;) {
    switch (connection_->continueHandshake(&error)) {
      case plat::TlsSocket::Handshake::Done: return true;
      case plat::TlsSocket::Handshake::Failed: return false;
      case plat::TlsSocket::Handshake::InProgress:
        // TLS may need to write as well as read during the handshake, so the socket says which
        // readiness to wait for.
        if (!waitFor(connection_->wantsWrite() ? POLLOUT : POLLIN)) return false;
    }
  }
}

bool LoopbackPeer::send(const std::string& bytes) {
  size_t done = 0;
  plat::SocketError error;
  while (connection_ && done < bytes.size()) {
    long written = connection_->write(reinterpret_cast<const uint8_t*>(bytes.data()) + done, bytes.size() - done, &error);
    if (written < 0) return false;
    // A TLS write can be held up until something is read, hence the wait for input in that case.
    // The same bytes are then offered again, as done has not moved.
    if (written == 0 && !waitFor(connection_->wantsRead() ? POLLIN : POLLOUT)) return false;
    done += static_cast<size_t>(written > 0 ? written : 0);
  }
  return done == bytes.size();
}

long LoopbackPeer::readOnce() {
  uint8_t chunk[32768];
  plat::SocketError error;
  long count = connection_->read(chunk, sizeof chunk, &error);
  if (count > 0) {
    received_.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(count));
    chunkSizes_.push_back(static_cast<size_t>(count));
  }
  return count;
}

bool LoopbackPeer::receiveAtLeast(size_t count) {
  // The count covers everything received so far: with 10 bytes already in, asking for 15 waits for
  // 5 more.
  while (connection_ && received_.size() < count) {
    long result = readOnce();
    if (result < 0) return false;
    // Bytes already inside the socket object would not wake poll, so they are read before waiting.
    if (result == 0 && !connection_->hasBufferedBytes() && !waitFor(connection_->wantsWrite() ? POLLOUT : POLLIN)) {
      return false;
    }
  }
  return received_.size() >= count;
}

bool LoopbackPeer::receiveUntilEnd() {
  while (connection_) {
    long result = readOnce();
    // The end of the stream is also a negative result, so it has to be told apart before the
    // failure check.
    if (result == plat::TlsSocket::kEndOfStream) return true;
    if (result < 0) return false;
    if (result == 0 && !connection_->hasBufferedBytes() && !waitFor(connection_->wantsWrite() ? POLLOUT : POLLIN)) {
      return false;
    }
  }
  return false;
}

}  // namespace standin
