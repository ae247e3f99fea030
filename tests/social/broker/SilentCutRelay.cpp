// SilentCutRelay: the listening socket, the relay loop and the cut.
#include "tests/social/broker/SilentCutRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace broker_test {

namespace {

// Relays loopback TCP connections from one thread, pairing each accepted client with its own
// connection to the target port. Each round polls the listener and every open end, accepts first,
// then passes on what arrived. A cut merely sets a flag on the links: their sockets stay open and
// are still read, but the bytes are thrown away. The mutex guards the link list between the relay
// thread and the caller that cuts.
sockaddr_in loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

// send may take only part of the data: of 16384 bytes it might take 10000, leaving 6384 for the
// next turn. MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
bool sendAll(int socket, const char* bytes, ssize_t length) {
  while (length > 0) {
    ssize_t sent = ::send(socket, bytes, static_cast<size_t>(length), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes += sent;
    length -= sent;
  }
  return true;
}

}  // namespace

SilentCutRelay::SilentCutRelay(uint16_t targetPort) : targetPort_(targetPort) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The destructor does not run when a constructor throws, so the socket is closed here.
    if (listener_ >= 0) ::close(listener_);
    throw std::runtime_error("the relay cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, as the thread uses the listener at once.
  thread_ = std::thread([this] { run(); });
}

SilentCutRelay::~SilentCutRelay() {
  stopping_ = true;
  // After the join no other thread touches links_, so the loop below needs no lock.
  thread_.join();
  for (const Link& link : links_) {
    if (link.client >= 0) ::close(link.client);
    if (link.server >= 0) ::close(link.server);
  }
  ::close(listener_);
}

void SilentCutRelay::cutOpenConnections() {
  std::lock_guard lock(mutex_);
  for (Link& link : links_) link.cut = true;
}

void SilentCutRelay::run() {
  constexpr int kPollMilliseconds = 50;  // how soon a stop or a new cut is seen
  while (!stopping_) {
    std::vector<pollfd> watched{{listener_, POLLIN, 0}};
    {
      std::lock_guard lock(mutex_);
      for (const Link& link : links_) {
        for (int end : {link.client, link.server}) {
          if (end >= 0) watched.push_back({end, POLLIN, 0});
        }
      }
    }
    // Zero is a time-out and a negative result an error; both go round to check stopping_ again.
    if (::poll(watched.data(), watched.size(), kPollMilliseconds) <= 0) continue;
    // Called before the lock is taken, because acceptOne locks the same non-recursive mutex.
    if (watched[0].revents != 0) acceptOne();
    std::lock_guard lock(mutex_);
    for (size_t index = 1; index < watched.size(); ++index) {
      if (watched[index].revents == 0) continue;
      for (Link& link : links_) {
        // An end closed earlier in this pass is already -1 in its link, so its stale entry matches
        // nothing.
        if (link.client == watched[index].fd || link.server == watched[index].fd) {
          relay(link, watched[index].fd);
          break;
        }
      }
    }
    std::erase_if(links_, [](const Link& link) { return link.client < 0 && link.server < 0; });
  }
}

void SilentCutRelay::acceptOne() {
  int client = ::accept(listener_, nullptr, nullptr);
  if (client < 0) return;
  int server = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in target = loopback(targetPort_);
  if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
    ::close(client);
    if (server >= 0) ::close(server);
    return;
  }
  std::lock_guard lock(mutex_);
  links_.push_back({client, server, false});
}

void SilentCutRelay::relay(Link& link, int from) {
  // References into the link, so that setting -1 below marks the end as closed there.
  int& source = from == link.client ? link.client : link.server;
  int& destination = from == link.client ? link.server : link.client;
  char buffer[16384];
  ssize_t received = ::recv(source, buffer, sizeof buffer, 0);
  if (received > 0 && (link.cut || destination < 0 || sendAll(destination, buffer, received))) return;
  ::close(source);
  source = -1;
  // Nothing crosses a cut link, not even its end: the other side keeps waiting until its own
  // time-out closes it.
  if (link.cut || destination < 0) return;
  ::close(destination);
  destination = -1;
}

}  // namespace broker_test
