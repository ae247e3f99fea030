// The silent TLS server: a poll loop over the listener and the connections it took.
#include "tests/game/app/SilentTlsServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace game_process {
namespace {

// A connection taken: its socket, whether its handshake is done, and what it read past the last head.
struct Connection {
  std::unique_ptr<plat::TlsSocket> socket;
  bool secured = false;
  std::string unread;
};

// Moves the connection on as far as it goes without waiting, counting the request heads it reads;
// false once it has ended (closed by the client, or failed).
bool advance(Connection& connection, std::atomic<int>& requestsRead) {
  plat::SocketError error;
  if (!connection.secured) {
    const plat::TlsSocket::Handshake step = connection.socket->continueHandshake(&error);
    connection.secured = step == plat::TlsSocket::Handshake::Done;
    if (step != plat::TlsSocket::Handshake::Done) return step == plat::TlsSocket::Handshake::InProgress;
  }
  uint8_t buffer[16384];
  long read;
  while ((read = connection.socket->read(buffer, sizeof buffer, &error)) > 0) {
    connection.unread.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(read));
    for (size_t end; (end = connection.unread.find("\r\n\r\n")) != std::string::npos;) {
      ++requestsRead;
      connection.unread.erase(0, end + 4);
    }
  }
  return read == plat::TlsSocket::kWouldBlock;
}

}  // namespace

SilentTlsServer::SilentTlsServer(int port) {
  plat::SocketError error;
  listener_ = plat::TlsSocket::listen("127.0.0.1", static_cast<uint16_t>(port), &error);
  if (!listener_ || ::pipe2(stopPipe_, O_CLOEXEC) != 0)
    throw std::runtime_error("silent TLS server: cannot listen: " + error.message);
  port_ = listener_->localPort();
  thread_ = std::thread([this] { serve(); });
}

SilentTlsServer::~SilentTlsServer() {
  const char stop = 's';
  [[maybe_unused]] ssize_t written = ::write(stopPipe_[1], &stop, 1);
  thread_.join();
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

void SilentTlsServer::serve() {
  plat::TlsSettings tls;
  tls.isServer = true;
  tls.certificateFile = certificates_.serverCertificateFile();
  tls.keyFile = certificates_.serverKeyFile();
  std::vector<Connection> connections;
  for (;;) {
    std::vector<pollfd> watched = {{stopPipe_[0], POLLIN, 0}, {listener_->descriptor(), POLLIN, 0}};
    for (const Connection& connection : connections) {
      const short events = connection.socket->wantsWrite() ? POLLOUT : POLLIN;
      watched.push_back({connection.socket->descriptor(), events, 0});
    }
    if (::poll(watched.data(), watched.size(), 1000) < 0) continue;
    if (watched[0].revents != 0) return;
    std::vector<Connection> open;
    for (size_t index = 0; index < connections.size(); ++index) {
      if (watched[index + 2].revents == 0 || advance(connections[index], requestsRead_))
        open.push_back(std::move(connections[index]));
    }
    connections = std::move(open);
    if (watched[1].revents == 0) continue;
    plat::SocketError error;
    Connection taken;
    taken.socket = listener_->accept(&error);
    if (taken.socket && taken.socket->finishConnect(&error) && taken.socket->startTls(tls, &error) &&
        advance(taken, requestsRead_))
      connections.push_back(std::move(taken));
  }
}

}  // namespace game_process
