// Finding the other process on the agreed port and exchanging hellos.
#include "platform/gk/LoopbackSearch.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/gk/HelloFrame.h"
#include "platform/gk/LoopbackAddress.h"
#include "platform/gk/Matchmaker.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/Log.h"

namespace gk {

namespace {
// Finds the peer with a small state machine driven by the main run loop. Each attempt() tries to
// bind the port and listen, or else connects to whoever holds it; both ways lead to greet(), which
// sends this side's hello and waits for the other's. socket_ holds the listener, the connecting
// socket or the connection in turn, and phase_ tells socketReady() which one it is. Failures go
// through retryOrFail() or fail(), and each outcome but cancel() ends in finish().
constexpr int kMaxAttempts = 20;
// Twenty attempts have at most nineteen pauses between them, so retrying waits about 0.95 seconds
// in all.
constexpr double kRetryDelay = 0.05;
constexpr double kGreetingTimeout = 10.0;

// Non-blocking, so connect, accept and recv return at once instead of holding up the main run
// loop.
UniqueDescriptor NewSocket() {
  return UniqueDescriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}
}  // namespace

LoopbackSearch::LoopbackSearch(int port, Player local, Completion completion)
    : port_(port), local_(std::move(local)), completion_(std::move(completion)) {}

LoopbackSearch::~LoopbackSearch() { stopWatching(); }

void LoopbackSearch::start() {
  if (phase_ != Phase::Idle) return;
  selfWhileRunning_ = ns::Ref<LoopbackSearch>(this);
  attempt();
}

void LoopbackSearch::cancel() {
  completion_ = nullptr;  // also an answer that finish() posted and that has not run yet
  if (phase_ == Phase::Done) return;
  phase_ = Phase::Done;
  stopWatching();
  socket_.reset();
  // Comes last, because this may be the reference that keeps the search alive.
  selfWhileRunning_.reset();
}

void LoopbackSearch::watch(short events) {
  ns::Weak<LoopbackSearch> weak(this);
  ns::RunLoop::main().watchDescriptor(socket_.get(), events, [weak](int, short ready) {
    if (ns::Ref<LoopbackSearch> self = weak.lock()) self->socketReady(ready);
  });
}

void LoopbackSearch::stopWatching() {
  if (socket_.valid()) ns::RunLoop::main().unwatchDescriptor(socket_.get());
  // Drops the pending retry and the greeting timeout, which were both scheduled with this search
  // as their target; the answer posted by finish() was not.
  ns::RunLoop::main().cancelPerformRequests(this);
}

void LoopbackSearch::attempt() {
  ++attempts_;
  stopWatching();
  socket_ = NewSocket();
  if (!socket_.valid()) return fail(std::strerror(errno));
  const int reuse = 1;
  ::setsockopt(socket_.get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  const sockaddr_in address = LoopbackAddress(port_);
  if (::bind(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    // On Linux, SO_REUSEADDR lets two processes both bind the port while neither listens. The
    // later listen() then fails, and a retry finds the port taken and connects instead.
    if (::listen(socket_.get(), 1) != 0) return retryOrFail(std::strerror(errno));
    phase_ = Phase::Listening;
    return watch(POLLIN);
  }
  if (errno != EADDRINUSE) return fail(std::strerror(errno));
  socket_ = NewSocket();
  if (!socket_.valid()) return fail(std::strerror(errno));
  if (::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    return greet(std::move(socket_));
  }
  // EINPROGRESS is the usual answer of a non-blocking connect; the outcome is read in
  // connectReady() once the socket turns writable.
  if (errno != EINPROGRESS) return retryOrFail(std::strerror(errno));
  phase_ = Phase::Connecting;
  watch(POLLOUT);
}

void LoopbackSearch::socketReady(short events) {
  ns::Ref<LoopbackSearch> keepAlive(this);
  switch (phase_) {
    case Phase::Listening:
      return listenerReady();
    case Phase::Connecting:
      return connectReady();
    case Phase::Greeting:
      return greetingReady(events);
    case Phase::Idle:
    case Phase::Done:
      return;
  }
}

void LoopbackSearch::listenerReady() {
  UniqueDescriptor connection(::accept4(socket_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (!connection.valid()) {
    // Nothing to accept after all, for instance because the peer has already left; the search goes
    // on listening.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
    return fail(std::strerror(errno));
  }
  // One peer per search: the port is freed for the next pair at once.
  stopWatching();
  greet(std::move(connection));
}

void LoopbackSearch::connectReady() {
  int error = 0;
  socklen_t length = sizeof error;
  // Writability only says that the connect has ended; SO_ERROR tells whether it succeeded.
  if (::getsockopt(socket_.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error != 0) return retryOrFail(std::strerror(error));
  // Needed before the move: greet() calls stopWatching() too, but by then socket_ is empty and the
  // old watch would stay in place.
  stopWatching();
  greet(std::move(socket_));
}

void LoopbackSearch::greet(UniqueDescriptor socket) {
  stopWatching();
  // On the listening side this assignment replaces the listener and so closes it.
  socket_ = std::move(socket);
  const std::vector<uint8_t> hello = HelloFrame::encode(local_);
  const std::optional<std::vector<uint8_t>> frame = FrameDecoder::encode(hello.data(), hello.size());
  // A fresh loopback socket takes a hello of a few dozen bytes whole.
  if (!frame || ::send(socket_.get(), frame->data(), frame->size(), MSG_NOSIGNAL) !=
                    static_cast<ssize_t>(frame->size())) {
    return fail("The hello could not be sent.");
  }
  phase_ = Phase::Greeting;
  watch(POLLIN);
  ns::Weak<LoopbackSearch> weak(this);
  ns::RunLoop::main().performAfterDelay(
      kGreetingTimeout,
      [weak] {
        if (ns::Ref<LoopbackSearch> self = weak.lock())
          self->fail("The other player did not introduce itself.");
      },
      this);
}

void LoopbackSearch::greetingReady(short events) {
  if ((events & (POLLIN | POLLHUP | POLLERR)) != 0) {
    uint8_t buffer[4096];
    const ssize_t received = ::recv(socket_.get(), buffer, sizeof buffer, 0);
    if (received == 0 || (received < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      return fail("The other player left before introducing itself.");
    }
    if (received > 0) decoder_.append(buffer, static_cast<size_t>(received));
  }
  std::optional<ns::Data> payload = decoder_.next();
  if (decoder_.failed()) return fail("The other player's hello is malformed.");
  // Only part of the hello has come; decoder_ keeps it until the next readiness or the timeout.
  if (!payload) return;
  std::optional<Player> remote = HelloFrame::decode(*payload);
  if (!remote) return fail("The other player's hello is malformed.");
  // Identifiers must differ, so two processes that both keep the default "G:1" cannot be paired.
  if (remote->playerID == local_.playerID) return fail("The other player has this player's identifier.");
  stopWatching();
  // The decoder moves along with the socket because it may already hold match frames that arrived
  // right behind the hello.
  auto match = ns::make<LoopbackMatch>(std::move(socket_), std::move(decoder_), std::move(*remote));
  finish(std::move(match), std::nullopt);
}

void LoopbackSearch::retryOrFail(const char* why) {
  if (attempts_ >= kMaxAttempts) return fail(why);
  stopWatching();
  socket_.reset();
  // Back to Idle for the pause, with the socket closed, so that the next attempt starts again from
  // the bind.
  phase_ = Phase::Idle;
  ns::Weak<LoopbackSearch> weak(this);
  ns::RunLoop::main().performAfterDelay(
      kRetryDelay,
      [weak] {
        if (ns::Ref<LoopbackSearch> self = weak.lock()) self->attempt();
      },
      this);
}

void LoopbackSearch::fail(const char* why) {
  plat::Log("gk: the search on 127.0.0.1:%d failed: %s", port_, why);
  finish(nullptr, ns::Error{kErrorDomain, kErrorCommunicationsFailure, why});
}

void LoopbackSearch::finish(ns::Ref<LoopbackMatch> match, std::optional<ns::Error> error) {
  if (phase_ == Phase::Done) return;
  phase_ = Phase::Done;
  stopWatching();
  socket_.reset();
  // The self-reference moves into the posted closure, which keeps the search alive until the
  // answer runs. completion_ stays a member so that cancel() can still clear it.
  ns::Ref<LoopbackSearch> self = std::move(selfWhileRunning_);
  // Never inside start(): the completion always comes on a later pass, unless cancel() came first.
  ns::RunLoop::main().perform([self = std::move(self), match = std::move(match), error = std::move(error)] {
    // Taken out of the member first, so it runs once and survives a completion that releases or
    // cancels the search. If it was cleared, a match found is released with the closure.
    if (Completion completion = std::exchange(self->completion_, nullptr)) completion(match, error);
  });
}

}  // namespace gk
