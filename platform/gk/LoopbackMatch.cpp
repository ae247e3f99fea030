// Sending and receiving frames of a loopback match.
#include "platform/gk/LoopbackMatch.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform/gk/Matchmaker.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/Log.h"

namespace gk {

// Carries a two-player match over one stream socket. Outgoing data is framed onto pending_,
// flush() writes what the socket takes, and the rest goes out when the run loop reports the socket
// writable. Incoming bytes pass through decoder_, and deliverFrames() hands finished frames to the
// delegate. A valid socket_ is what marks the match as open; it is checked again after callbacks,
// because a delegate may disconnect inside one. Watching starts only with the first delegate.
LoopbackMatch::LoopbackMatch(UniqueDescriptor socket, FrameDecoder decoder, Player remote)
    : Match({remote.playerID}, 0),
      socket_(std::move(socket)),
      decoder_(std::move(decoder)),
      remote_(std::move(remote)) {
  // The kernel's buffers stay small too (they would grow to megabytes), so a peer that floods is
  // held back to the pace this side reads at, and one that reads nothing shows as backlog here soon.
  const int bytes = kSocketBufferBytes;
  ::setsockopt(socket_.get(), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
  ::setsockopt(socket_.get(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

LoopbackMatch::~LoopbackMatch() { close(); }

std::string LoopbackMatch::description() const { return "loopback " + Match::description(); }

void LoopbackMatch::startReporting() {
  if (!socket_.valid()) return;
  watch();
  // Frames that came with the peer's hello are delivered as if they had just arrived.
  ns::Ref<LoopbackMatch> self(this);
  // Posted rather than called, so setDelegate() returns before the first frame is reported; the
  // strong reference keeps the match alive until that pass.
  ns::RunLoop::main().perform([self] { self->deliverFrames(); });
}

void LoopbackMatch::watch() {
  if (!socket_.valid()) return;
  // Writability is asked for only while bytes wait, since an idle socket is nearly always writable
  // and would keep waking the loop.
  const short events = pending_.empty() ? POLLIN : POLLIN | POLLOUT;
  // Held weakly, so the watch alone does not keep the match alive and the destructor can still run
  // and end it.
  ns::Weak<LoopbackMatch> weak(this);
  ns::RunLoop::main().watchDescriptor(socket_.get(), events, [weak](int, short ready) {
    if (ns::Ref<LoopbackMatch> self = weak.lock()) self->socketReady(ready);
  });
  watching_ = true;
}

bool LoopbackMatch::sendDataToAllPlayers(const ns::Data& data, MatchSendDataMode, ns::Error* error) {
  auto fail = [error](const char* why) {
    if (error != nullptr) *error = ns::Error{kErrorDomain, kErrorCommunicationsFailure, why};
    return false;
  };
  if (!socket_.valid()) return fail("The match is no longer connected.");
  std::optional<std::vector<uint8_t>> frame = FrameDecoder::encode(data.bytes(), data.length());
  if (!frame) return fail("The data is too large to send.");
  const bool wasIdle = pending_.empty();
  pending_.insert(pending_.end(), frame->begin(), frame->end());
  if (!flush()) return fail("The connection to the other player failed.");
  // Checked after the flush, so only bytes the socket refused count: with 250 KiB waiting and a 10
  // KiB frame added, the send passes if at least 4 KiB goes out.
  if (pending_.size() > kMaxPendingBytes) {
    plat::Log("gk: %s takes nothing of what is sent (%zu bytes wait); the connection is dropped",
              remote_.playerID.c_str(), pending_.size());
    close();
    reportFailureLater("The other player takes nothing of what is sent.");
    return fail("The other player takes nothing of what is sent.");
  }
  // The watch is renewed only when pending_ went from empty to waiting or back. Before the first
  // delegate there is no watch, and startReporting() sets one that covers bytes still waiting.
  if (wasIdle != pending_.empty() && watching_) watch();
  return true;
}

void LoopbackMatch::reportFailureLater(const char* why) {
  ns::Ref<LoopbackMatch> self(this);
  // The pointer why is kept until the later pass, so it must outlive this call, as a literal does.
  // The delegate is looked up only then, so one cleared meanwhile hears nothing.
  ns::RunLoop::main().perform([self, why] {
    if (MatchDelegate* target = self->delegate()) {
      target->matchConnectionWithPlayerFailed(*self, self->remote_.playerID,
                                              ns::Error{kErrorDomain, kErrorCommunicationsFailure, why});
    }
  });
}

bool LoopbackMatch::flush() {
  while (!pending_.empty()) {
    const ssize_t written = ::send(socket_.get(), pending_.data(), pending_.size(), MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR) continue;
      // A full socket is no failure: the rest stays in pending_ until POLLOUT.
      if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
      plat::Log("gk: sending to %s failed: %s", remote_.playerID.c_str(), std::strerror(errno));
      return false;
    }
    pending_.erase(pending_.begin(), pending_.begin() + written);
  }
  return true;
}

void LoopbackMatch::socketReady(short events) {
  ns::Ref<LoopbackMatch> keepAlive(this);
  if ((events & POLLOUT) != 0) {
    flush();
    if (pending_.empty()) watch();
  }
  bool peerGone = (events & (POLLERR | POLLNVAL)) != 0;
  if ((events & (POLLIN | POLLHUP)) != 0 && socket_.valid()) {
    // One bounded read per readiness: a peer that never stops sending still lets the loop go round.
    uint8_t buffer[kReadBytes];
    ssize_t received;
    do {
      received = ::recv(socket_.get(), buffer, sizeof buffer, 0);
    } while (received < 0 && errno == EINTR);
    if (received > 0) {
      decoder_.append(buffer, static_cast<size_t>(received));
    } else if (received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      peerGone = true;  // end of stream, or a socket error
    }
  }
  // Frames completed by the last read go out before the disconnect is reported. If the delegate
  // closes the match here, the check below drops that report.
  deliverFrames();
  if (peerGone && socket_.valid()) {
    close();
    if (MatchDelegate* target = delegate())
      target->matchPlayerDidChangeState(*this, remote_.playerID, PlayerConnectionState::Disconnected);
  }
}

void LoopbackMatch::deliverFrames() {
  while (socket_.valid()) {
    std::optional<ns::Data> frame = decoder_.next();
    if (frame) {
      if (MatchDelegate* target = delegate()) target->matchDidReceiveData(*this, *frame, remote_.playerID);
      continue;
    }
    if (decoder_.failed()) {
      close();
      if (MatchDelegate* target = delegate()) {
        target->matchConnectionWithPlayerFailed(
            *this, remote_.playerID,
            ns::Error{kErrorDomain, kErrorCommunicationsFailure, "The other player sent data out of frame."});
      }
    }
    return;
  }
}

void LoopbackMatch::disconnect() { close(); }

void LoopbackMatch::close() {
  if (!socket_.valid()) return;
  // Must come before the reset: once closed, the descriptor's number can be given to another
  // socket.
  if (watching_) ns::RunLoop::main().unwatchDescriptor(socket_.get());
  watching_ = false;
  socket_.reset();
  pending_.clear();
}

}  // namespace gk
