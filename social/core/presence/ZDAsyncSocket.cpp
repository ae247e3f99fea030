// ZDAsyncSocket: the queues, the dequeue steps, reading and writing, time-outs, TLS and closing.
#include "social/core/presence/ZDAsyncSocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "platform/ns/objects/Exception.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// Serves three uses: the step by which a read-all packet grows, the size of a pre-buffered
// terminator read, and the stack buffer used to drain a stream that is closing.
constexpr size_t kReadChunk = 256;
// A read-all packet completes once it holds this much: a peer that sends faster than the loop reads
// would otherwise keep one read going, and growing, without end.
constexpr size_t kReadAllMaximum = 64 * 1024;
// Upper bound of one write call. A 10000-byte packet goes out as 4096, 4096 and 1808 bytes,
// provided the socket takes each piece whole.
constexpr size_t kWriteChunk = 4096;

// The process-wide lock around name resolution for listening sockets.
std::mutex resolverLock;

// The length is passed explicitly because a NUL terminator has a C-string length of 0 and would
// otherwise come out as empty data.
ns::Data bytesOf(const char* text, size_t length) { return ns::Data(text, length); }

}  // namespace

// Nothing is opened here. runLoop_ is chosen when a connect or accept begins, so requests made
// before then just wait in the queues.
ZDAsyncSocket::ZDAsyncSocket(ZDAsyncSocketDelegate* delegate, long userData) : delegate_(delegate), userData_(userData) {
  partialReadBuffer_.reserve(kReadChunk);
}

ZDAsyncSocket::~ZDAsyncSocket() {
  // The object is going away: close without calling anyone back with it.
  connectOrAcceptPassed_ = false;
  // With connectOrAcceptPassed_ cleared, close() still stops the timers and unwatches the
  // descriptors but skips onSocketDidDisconnect. The delegate therefore isn't handed a reference
  // to an object already being destroyed.
  close();
}

const ns::Data& ZDAsyncSocket::ZeroData() {
  // A function-local static is built on the first call and lives until the program exits, so
  // callers may hold on to the returned reference. The other terminators work the same way.
  static const ns::Data data = bytesOf("\0", 1);
  return data;
}
const ns::Data& ZDAsyncSocket::LFData() {
  static const ns::Data data = bytesOf("\n", 1);
  return data;
}
const ns::Data& ZDAsyncSocket::CRData() {
  static const ns::Data data = bytesOf("\r", 1);
  return data;
}
const ns::Data& ZDAsyncSocket::CRLFData() {
  static const ns::Data data = bytesOf("\r\n", 2);
  return data;
}

// Maps a code to an error in kErrorDomain. The general socket code, and a value outside the
// enumeration, leave the switch and get the general message.
ns::Error ZDAsyncSocket::socketError(ErrorCode code) {
  switch (code) {
    case kCanceledError: return {kErrorDomain, code, "Connection canceled"};
    case kConnectTimeoutError: return {kErrorDomain, code, "Attempt to connect to host timed out"};
    case kReadMaxedOutError: return {kErrorDomain, code, "Read operation reached set maximum length"};
    case kReadTimeoutError: return {kErrorDomain, code, "Read operation timed out"};
    case kWriteTimeoutError: return {kErrorDomain, code, "Write operation timed out"};
    case kCFSocketError: break;
  }
  return {kErrorDomain, kCFSocketError, "General CFSocket error"};
}

ns::Error ZDAsyncSocket::errorFrom(const plat::SocketError& error) const {
  return {error.domain, error.code, error.message};
}

// The delegate may be swapped when no request is queued or in progress, since a pending request
// would otherwise report to a different delegate from the one that was set when it was made.
bool ZDAsyncSocket::canSafelySetDelegate() const {
  return readQueue_.empty() && writeQueue_.empty() && !currentRead_ && !currentWrite_;
}

// ---- Connecting and accepting ----

void ZDAsyncSocket::checkCanStart(const char* verb) const {
  if (delegate_ == nullptr) {
    throw ns::Exception("AsyncSocketException",
                        std::string("Attempting to ") + verb + " without a delegate. Set a delegate first.");
  }
  if (socket_ || listener4_ || listener6_) {
    throw ns::Exception("AsyncSocketException", std::string("Attempting to ") + verb +
                                                    " while connected or accepting connections. Disconnect first.");
  }
}

// Returning true means that the attempt has begun, not that it succeeded. The result comes later
// through onConnected(), as onSocketDidConnectToHost or as a disconnect with an error. On false,
// the reason is in error if the caller passed one.
bool ZDAsyncSocket::connectToHost(const std::string& host, uint16_t port, double timeout, ns::Error* error) {
  checkCanStart("connect");
  // The run loop of the calling thread becomes the one that carries this socket's timers,
  // descriptor events and deferred dequeues until close().
  runLoop_ = &ns::RunLoop::current();
  if (!delegate_->onSocketWillConnect(*this)) {
    if (error != nullptr) *error = socketError(kCanceledError);
    // connectOrAcceptPassed_ is still false at this point, so close() resets the state without a
    // disconnect callback; the caller learns of the refusal from the return value.
    close();
    return false;
  }
  plat::SocketError failure;
  auto socket = plat::TlsSocket::connect(host, port, &failure);
  if (!socket) {
    if (error != nullptr) *error = errorFrom(failure);
    close();
    return false;
  }
  return startStreams(std::move(socket), timeout, error);
}

bool ZDAsyncSocket::connectToAddress(const ns::Data& address, double timeout, ns::Error* error) {
  checkCanStart("connect");
  runLoop_ = &ns::RunLoop::current();
  if (!delegate_->onSocketWillConnect(*this)) {
    if (error != nullptr) *error = socketError(kCanceledError);
    close();
    return false;
  }
  plat::SocketError failure;
  auto socket = plat::TlsSocket::connectToAddress(std::vector<uint8_t>(address.begin(), address.end()), &failure);
  if (!socket) {
    // POSIX failures are reported as the general socket error here, whereas connectToHost() passes
    // them through unchanged. Failures from other domains keep their own code and message.
    if (error != nullptr) *error = failure.domain == "NSPOSIXErrorDomain" ? socketError(kCFSocketError) : errorFrom(failure);
    close();
    return false;
  }
  return startStreams(std::move(socket), timeout, error);
}

// Takes ownership of a socket whose connect is still under way and arms the watch that will report
// its outcome. A negative timeout means no connect timer; a timeout of 0 still creates one.
bool ZDAsyncSocket::startStreams(std::unique_ptr<plat::TlsSocket> socket, double timeout, ns::Error* /*error*/) {
  socket_ = std::move(socket);
  if (timeout >= 0.0) {
    connectTimer_ = ns::Timer::scheduledTimer(
        timeout, false,
        [this](ns::Timer&) {
          ns::Error timedOut = socketError(kConnectTimeoutError);
          closeWithError(&timedOut);
        },
        *runLoop_);
  }
  // From here on a close is reported to the delegate. Set this before events can arrive, or a
  // failed connect would end without a callback.
  connectOrAcceptPassed_ = true;
  // With streamsOpened_ still false this asks for writability, which is how a non-blocking connect
  // signals that it has finished, whether well or badly.
  updateWatch();
  return true;
}

// Leaves the slot null on failure, which the caller relies on: a null listener is skipped when the
// watches are set up and by the address queries.
bool ZDAsyncSocket::listenOn(const std::string& address, uint16_t port, std::unique_ptr<plat::TlsSocket>* slot,
                             ns::Error* error) {
  plat::SocketError failure;
  *slot = plat::TlsSocket::listen(address, port, &failure);
  if (!*slot && error != nullptr) *error = errorFrom(failure);
  return static_cast<bool>(*slot);
}

// Opens up to two listeners, one for IPv4 and one for IPv6. Without an address, or with an empty
// one, both wildcard addresses are used; "localhost" and "loopback" give the two loopback
// addresses without a lookup; other text is resolved.
bool ZDAsyncSocket::acceptOnAddress(const std::optional<std::string>& address, uint16_t port, ns::Error* error) {
  checkCanStart("accept");
  std::string address4 = "0.0.0.0";
  std::string address6 = "::";
  if (address && (*address == "localhost" || *address == "loopback")) {
    address4 = "127.0.0.1";
    address6 = "::1";
  } else if (address && !address->empty()) {
    std::lock_guard<std::mutex> lock(resolverLock);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    // The largest port, 65535, needs five digits and the closing NUL, so eight bytes are enough.
    char service[8];
    std::snprintf(service, sizeof service, "%hu", port);
    int result = ::getaddrinfo(address->c_str(), service, &hints, &found);
    if (result != 0) {
      if (error != nullptr) *error = {"kCFStreamErrorDomainNetDB", result, ::gai_strerror(result)};
      return false;
    }
    // The wildcard defaults must go before the results are read. Otherwise a name that resolves to
    // IPv4 alone would also open an IPv6 listener on every interface.
    address4.clear();
    address6.clear();
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
      char text[NI_MAXHOST];
      if (::getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) continue;
      std::string& slot = entry->ai_family == AF_INET6 ? address6 : address4;
      // The first address found for a family wins. A host with two IPv4 addresses and one IPv6
      // address gets two listeners, not three.
      if (slot.empty()) slot = text;
    }
    ::freeaddrinfo(found);
  }
  runLoop_ = &ns::RunLoop::current();
  if (!address4.empty() && !listenOn(address4, port, &listener4_, error)) {
    close();
    return false;
  }
  if (!address6.empty()) {
    // With port 0 the system picks a port for the IPv4 listener. Reusing that number for IPv6 lets
    // one advertised port serve both families: if IPv4 was given 50123, IPv6 asks for 50123 too.
    uint16_t port6 = (port == 0 && listener4_) ? listener4_->localPort() : port;
    ns::Error failure6;
    // A machine without IPv6 still listens on IPv4.
    if (!listenOn(address6, port6, &listener6_, &failure6) && !listener4_) {
      if (error != nullptr) *error = failure6;
      close();
      return false;
    }
  }
  // The watches are set after both listeners have settled, so a failure above needs no callbacks
  // undone. Each closure holds a raw listener pointer, which is why close() unwatches the
  // descriptors before it resets the listeners.
  for (plat::TlsSocket* listener : {listener4_.get(), listener6_.get()}) {
    if (listener == nullptr) continue;
    runLoop_->watchDescriptor(listener->descriptor(), POLLIN,
                              [this, listener](int, short) { onListenerReady(*listener); });
  }
  connectOrAcceptPassed_ = true;
  return true;
}

// Accepts until no connection is waiting, since one readiness event may stand for several. For
// each connection the delegate hears onSocketDidAcceptNewSocket, is asked for a run loop, and then
// gets onSocketWillConnect from adoptAccepted(). onSocketDidConnectToHost follows later, from the
// new socket's own events.
void ZDAsyncSocket::onListenerReady(plat::TlsSocket& listener) {
  // A callback below may drop the last outside reference to this listener. The local reference
  // keeps the object alive until the loop has finished with its members.
  ns::Ref<ZDAsyncSocket> keep(this);
  plat::SocketError failure;
  while (auto accepted = listener.accept(&failure)) {
    auto newSocket = ns::make<ZDAsyncSocket>(delegate_, userData_);
    newSocket->preBuffering_ = preBuffering_;
    if (delegate_ != nullptr) delegate_->onSocketDidAcceptNewSocket(*this, *newSocket);
    ns::RunLoop* loop = delegate_ != nullptr ? delegate_->onSocketWantsRunLoopForNewSocket(*this, *newSocket) : nullptr;
    // A delegate that names no run loop, or no delegate at all, leaves the new socket on the
    // listener's loop.
    newSocket->adoptAccepted(std::move(accepted), loop != nullptr ? *loop : *runLoop_);
    if (!listener4_ && !listener6_) return;  // closed by a callback
  }
  // The accept loop also ends when nobody is waiting, which is the normal case. An empty domain
  // tells that apart from a real failure, so only the latter is logged.
  if (!failure.domain.empty()) ZDLog("AsyncSocket %p accept failed: %s", static_cast<void*>(this), failure.message.c_str());
}

// Gives an accepted connection to this object and sends it down the same path as an outgoing one:
// streamsOpened_ stays false until the first writable event reaches onConnected().
void ZDAsyncSocket::adoptAccepted(std::unique_ptr<plat::TlsSocket> socket, ns::RunLoop& loop) {
  runLoop_ = &loop;
  if (delegate_ != nullptr && !delegate_->onSocketWillConnect(*this)) {
    // The refused connection is still owned by the parameter and is released on return. As
    // connectOrAcceptPassed_ is false, no disconnect is reported.
    close();
    return;
  }
  socket_ = std::move(socket);
  connectOrAcceptPassed_ = true;
  updateWatch();
}

// Runs at the first event on a socket that is not open yet. It either opens the streams and starts
// the queues, moves on to the host's next address, or closes with the error of the last attempt.
void ZDAsyncSocket::onConnected() {
  plat::SocketError failure;
  if (!socket_->finishConnect(&failure)) {
    // A host's next address, if it has one, on a descriptor of its own.
    runLoop_->unwatchDescriptor(socket_->descriptor());
    // Forgets the old registration. The next attempt wants POLLOUT again, and without this reset
    // updateWatch() would see no change and leave the new descriptor unwatched.
    watchedEvents_ = -1;
    plat::SocketError next;
    if (socket_->connectToNextAddress(&next)) {
      ZDLog("AsyncSocket %p: no connection (%s); trying the host's next address", static_cast<void*>(this),
            failure.message.c_str());
      // onDescriptorReady() calls updateWatch() after this return, which registers the new
      // descriptor. The connect timer is left running, so the time-out covers the attempts
      // together and does not restart with each address.
      return;
    }
    ZDLog("AsyncSocket %p couldn't get socket from streams, %s. Disconnecting.", static_cast<void*>(this),
          failure.message.c_str());
    ns::Error error = errorFrom(failure);
    closeWithError(&error);
    return;
  }
  streamsOpened_ = true;
  // Frames are written whole and answered by the peer: a small write must not wait for the ACK of
  // the previous one (Nagle against delayed ACK would hold each request about 40 ms).
  const int noDelay = 1;
  ::setsockopt(socket_->descriptor(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  // Stopped before the delegate is called, so that a slow callback cannot be followed by a connect
  // time-out on an open connection.
  if (connectTimer_) connectTimer_->invalidate();
  connectTimer_ = nullptr;
  if (delegate_ != nullptr) delegate_->onSocketDidConnectToHost(*this, connectedHost(), connectedPort());
  // Requests queued before the connection opened start here. The callback above may have closed
  // the socket; both functions test for that and then do nothing.
  maybeDequeueRead();
  maybeDequeueWrite();
}

// ---- Descriptor events ----

void ZDAsyncSocket::updateWatch() {
  if (!socket_ || runLoop_ == nullptr) return;
  short events = 0;
  if (!streamsOpened_) {
    events = POLLOUT;
  } else {
    // Under TLS a read may have to wait for writability and a write for readability, so the
    // socket's own wishes are added to those of the packets.
    if (socket_->wantsRead()) events |= POLLIN;
    if (socket_->wantsWrite()) events |= POLLOUT;
    // During a handshake the current packets are the special TLS ones, and the socket's wishes
    // alone decide what to wait for.
    if (!tlsStarting_) {
      if (currentRead_ && std::holds_alternative<ZDAsyncReadPacket>(*currentRead_)) events |= POLLIN;
      if (currentWrite_ && std::holds_alternative<ZDAsyncWritePacket>(*currentWrite_)) events |= POLLOUT;
    }
  }
  if (events == watchedEvents_) return;  // re-registering wakes the loop: only on a change
  watchedEvents_ = events;
  runLoop_->watchDescriptor(socket_->descriptor(), events, [this](int, short ready) { onDescriptorReady(ready); });
}

// Sends an event to the stage the socket is in: connecting, handshaking or open. When open,
// reading comes before writing, and an error or hang-up is passed to the pending operations so
// that their own read or write call finds out what happened.
void ZDAsyncSocket::onDescriptorReady(short events) {
  ns::Ref<ZDAsyncSocket> keep(this);
  if (!socket_) return;
  if (!streamsOpened_) {
    onConnected();
  } else if (tlsStarting_) {
    continueTLS();
  } else {
    bool trouble = (events & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    bool reading = currentRead_ && std::holds_alternative<ZDAsyncReadPacket>(*currentRead_);
    // The last condition is the TLS crossover: a read held up until the socket could write is
    // resumed by POLLOUT. The write below has the mirror case.
    if (reading && (trouble || (events & POLLIN) || ((events & POLLOUT) && socket_->wantsWrite()))) doBytesAvailable();
    // socket_ is tested again because the read above may have closed the connection, either on its
    // own or from a delegate callback.
    bool writing = socket_ && currentWrite_ && std::holds_alternative<ZDAsyncWritePacket>(*currentWrite_);
    if (writing && (trouble || (events & POLLOUT) || ((events & POLLIN) && socket_->wantsRead()))) doSendBytes();
    if (socket_ && trouble && !reading) {
      // Nobody reads: keep what arrived for unreadData, then close with whatever ended the stream.
      plat::SocketError failure;
      uint8_t chunk[kReadChunk];
      long count;
      while ((count = socket_->read(chunk, sizeof chunk, &failure)) > 0) {
        partialReadBuffer_.insert(partialReadBuffer_.end(), chunk, chunk + count);
      }
      ns::Error error = errorFrom(failure);
      // A failure is passed on as an error. An orderly end of stream, or nothing more to read,
      // closes with a null error.
      closeWithError(count == plat::TlsSocket::kFailed ? &error : nullptr);
    }
  }
  updateWatch();
}

// ---- Requests ----

void ZDAsyncSocket::readDataToLength(size_t length, double timeout, long tag) {
  if (length == 0 || forbidNewRequests_) return;
  ZDAsyncReadPacket packet;
  // The buffer's size doubles as the target length: doBytesAvailable() regards the read as
  // complete when bytesDone equals it.
  packet.buffer.resize(length);
  packet.timeout = timeout;
  packet.tag = tag;
  readQueue_.emplace_back(std::move(packet));
  scheduleDequeueRead();
}

void ZDAsyncSocket::readDataToData(const ns::Data& terminator, double timeout, long tag) {
  readDataToData(terminator, timeout, -1, tag);
}

void ZDAsyncSocket::readDataToData(const ns::Data& terminator, double timeout, long maxLength, long tag) {
  if (terminator.length() == 0 || forbidNewRequests_) return;
  // A limit shorter than the terminator could never be met: with CRLF and a maximum of 1, no read
  // could end in the terminator. Such a request is ignored without a callback.
  if (maxLength >= 0 && static_cast<size_t>(maxLength) < terminator.length()) return;
  ZDAsyncReadPacket packet;
  packet.timeout = timeout;
  packet.tag = tag;
  packet.term.assign(terminator.begin(), terminator.end());
  packet.maxLength = maxLength;
  readQueue_.emplace_back(std::move(packet));
  scheduleDequeueRead();
}

void ZDAsyncSocket::readDataWithTimeout(double timeout, long tag) {
  if (forbidNewRequests_) return;
  ZDAsyncReadPacket packet;
  packet.timeout = timeout;
  packet.tag = tag;
  packet.readAllAvailableData = true;
  readQueue_.emplace_back(std::move(packet));
  scheduleDequeueRead();
}

void ZDAsyncSocket::writeData(const ns::Data& bytes, double timeout, long tag) {
  // Empty writes are dropped, which also means the division in progressOfWriteReturningTag() has a
  // non-zero length.
  if (bytes.length() == 0 || forbidNewRequests_) return;
  writeQueue_.emplace_back(ZDAsyncWritePacket{bytes, timeout, tag, 0});
  scheduleDequeueWrite();
}

// Puts one special packet in each queue as a barrier. Requests queued earlier are carried out in
// the clear, later ones wait for the handshake, which begins when both barriers have become
// current.
void ZDAsyncSocket::startTLS(const plat::TlsSettings& settings) {
  readQueue_.emplace_back(ZDAsyncSpecialPacket{settings});
  writeQueue_.emplace_back(ZDAsyncSpecialPacket{settings});
  scheduleDequeueRead();
  scheduleDequeueWrite();
}

// ---- Dequeuing ----

void ZDAsyncSocket::scheduleDequeueRead() {
  // Without a run loop nothing is open: the connection's start dequeues what waits.
  if (readDequeueScheduled_ || runLoop_ == nullptr) return;
  // Several requests made in one pass of the run loop share a single dequeue. close() cancels the
  // deferred call and also clears this flag, as a flag left set would block later dequeues.
  readDequeueScheduled_ = true;
  // Deferring lets the caller finish first, so delegate callbacks don't run inside readData calls,
  // and a chain of completed reads doesn't deepen the stack.
  runLoop_->performAfterDelay(0.0, [this] { maybeDequeueRead(); }, this);
}

void ZDAsyncSocket::scheduleDequeueWrite() {
  // Without a run loop nothing is open: the connection's start dequeues what waits.
  if (writeDequeueScheduled_ || runLoop_ == nullptr) return;
  writeDequeueScheduled_ = true;
  runLoop_->performAfterDelay(0.0, [this] { maybeDequeueWrite(); }, this);
}

// Makes the next queued read current, one at a time. A special packet goes to the TLS barrier; an
// ordinary one gets its timer and an immediate attempt, since its bytes may already be buffered or
// waiting in the socket.
void ZDAsyncSocket::maybeDequeueRead() {
  ns::Ref<ZDAsyncSocket> keep(this);
  readDequeueScheduled_ = false;
  if (currentRead_ || !socket_ || !streamsOpened_) return;
  if (!readQueue_.empty()) {
    currentRead_ = std::move(readQueue_.front());
    readQueue_.pop_front();
    if (std::holds_alternative<ZDAsyncSpecialPacket>(*currentRead_)) {
      maybeStartTLS();
    } else {
      double timeout = std::get<ZDAsyncReadPacket>(*currentRead_).timeout;
      if (timeout >= 0.0) startReadTimer(timeout);
      doBytesAvailable();
    }
  } else if (disconnectAfterReads_) {
    // Reached with no read current and none queued, which is the moment a disconnect after reading
    // has been waiting for.
    maybeDisconnectAfterDraining();
  }
  updateWatch();
}

// The write side of maybeDequeueRead(). Trying to send at once means that a small write usually
// needs no wait for a writable event.
void ZDAsyncSocket::maybeDequeueWrite() {
  ns::Ref<ZDAsyncSocket> keep(this);
  writeDequeueScheduled_ = false;
  if (currentWrite_ || !socket_ || !streamsOpened_) return;
  if (!writeQueue_.empty()) {
    currentWrite_ = std::move(writeQueue_.front());
    writeQueue_.pop_front();
    if (std::holds_alternative<ZDAsyncSpecialPacket>(*currentWrite_)) {
      maybeStartTLS();
    } else {
      double timeout = std::get<ZDAsyncWritePacket>(*currentWrite_).timeout;
      if (timeout >= 0.0) startWriteTimer(timeout);
      doSendBytes();
    }
  } else if (disconnectAfterWrites_) {
    maybeDisconnectAfterDraining();
  }
  updateWatch();
}

// ---- Reading ----

long ZDAsyncSocket::readInto(uint8_t* buffer, size_t length, plat::SocketError* error) {
  if (!partialReadBuffer_.empty()) {
    size_t count = std::min(length, partialReadBuffer_.size());
    std::copy_n(partialReadBuffer_.begin(), count, buffer);
    partialReadBuffer_.erase(partialReadBuffer_.begin(), partialReadBuffer_.begin() + static_cast<long>(count));
    return static_cast<long>(count);
  }
  return socket_->read(buffer, length, error);
}

// Returns how many bytes can be read without passing the terminator. With CRLFCRLF as terminator
// and data ending in CR LF CR, three bytes match and 1 is returned; data ending in CR LF gives 2;
// data with no match gives 4.
size_t ZDAsyncSocket::roomForTerminatorRead(const ZDAsyncReadPacket& packet) const {
  // Never read past the terminator: only what the longest tail matching its start leaves open.
  const std::vector<uint8_t>& term = packet.term;
  size_t matched = 0;
  for (size_t tail = std::min(term.size() - 1, packet.bytesDone); tail > 0; --tail) {
    if (std::equal(term.begin(), term.begin() + static_cast<long>(tail),
                   packet.buffer.begin() + static_cast<long>(packet.bytesDone - tail))) {
      matched = tail;
      break;
    }
  }
  return term.size() - matched;
}

size_t ZDAsyncSocket::roomFromPartialBuffer(const ZDAsyncReadPacket& packet) const {
  // Buffered bytes can be taken up to the terminator's end in one step, since they cannot pass it
  // on the stream; a terminator begun by the bytes already read is finished first.
  const std::vector<uint8_t>& term = packet.term;
  size_t missing = roomForTerminatorRead(packet);
  // The terminator is split between the packet and the buffer. With CRLF, a packet ending in CR
  // and a buffer beginning with LF, one byte is taken and the read completes.
  if (missing < term.size() && partialReadBuffer_.size() >= missing &&
      std::equal(term.end() - static_cast<long>(missing), term.end(), partialReadBuffer_.begin())) {
    return missing;
  }
  auto found = std::search(partialReadBuffer_.begin(), partialReadBuffer_.end(), term.begin(), term.end());
  // With CRLF and a buffer of "ab", CR, LF, "cd", the match is at 2 and the result is 4, leaving
  // "cd" for the next read. Without a match the whole buffer is taken.
  return found == partialReadBuffer_.end() ? partialReadBuffer_.size()
                                           : static_cast<size_t>(found - partialReadBuffer_.begin()) + term.size();
}

// Reads for the current packet until it is complete, reaches its limit, or the source has nothing
// more to give. The result is handled after the loop: first the data or progress callback, then
// closing. Data that arrived just before the end of the stream is thus delivered before the
// disconnect.
void ZDAsyncSocket::doBytesAvailable() {
  ZD_ASSERT(currentRead_, "Trying to complete current read when there is no current read.");
  if (!currentRead_ || !socket_) return;
  auto& packet = std::get<ZDAsyncReadPacket>(*currentRead_);
  bool hasTerm = !packet.term.empty();
  bool isFixedLength = !hasTerm && !packet.readAllAvailableData;
  bool done = false;
  bool maxedOut = false;
  long outcome = 1;
  size_t bytesThisCall = 0;
  plat::SocketError failure;

  while (!done && !maxedOut) {
    size_t room = packet.buffer.size() - packet.bytesDone;
    bool preBuffered = false;
    if (packet.readAllAvailableData) {
      room = kReadChunk;
    } else if (hasTerm) {
      preBuffered = partialReadBuffer_.empty() && preBuffering_;
      if (preBuffered) {
        room = kReadChunk;
      } else {
        room = partialReadBuffer_.empty() ? roomForTerminatorRead(packet) : roomFromPartialBuffer(packet);
      }
      // The subtraction cannot reach zero or wrap: the loop stops as soon as bytesDone equals the
      // maximum. A limit of 300 with 256 bytes done leaves room for 44.
      if (packet.maxLength > 0) room = std::min(room, static_cast<size_t>(packet.maxLength) - packet.bytesDone);
    }
    // The buffer grows ahead of the data, so its size can exceed bytesDone. completeCurrentRead()
    // trims the surplus.
    if (packet.buffer.size() < packet.bytesDone + room) packet.buffer.resize(packet.bytesDone + room);

    outcome = readInto(packet.buffer.data() + packet.bytesDone, room, &failure);
    // Covers would-block, end of stream and failure alike; they are told apart after the loop,
    // once the bytes already read have been dealt with.
    if (outcome <= 0) break;
    size_t count = static_cast<size_t>(outcome);
    packet.bytesDone += count;
    bytesThisCall += count;

    if (isFixedLength) {
      done = packet.bytesDone == packet.buffer.size();
    } else if (packet.readAllAvailableData) {
      done = packet.bytesDone >= kReadAllMaximum;
    } else if (hasTerm) {
      size_t termLength = packet.term.size();
      if (preBuffered) {
        // Start far enough back to catch a terminator straddling the previous read.
        size_t searchFrom = packet.bytesDone - count >= termLength - 1 ? packet.bytesDone - count - (termLength - 1) : 0;
        auto end = packet.buffer.begin() + static_cast<long>(packet.bytesDone);
        auto found = std::search(packet.buffer.begin() + static_cast<long>(searchFrom), end, packet.term.begin(),
                                 packet.term.end());
        if (found != end) {
          auto afterTerm = found + static_cast<long>(termLength);
          // Bytes after the terminator belong to the next request. If 300 bytes are held and the
          // terminator ends at 54, the other 246 go to partialReadBuffer_ and bytesDone falls back
          // to 54.
          partialReadBuffer_.insert(partialReadBuffer_.begin(), afterTerm, end);
          packet.bytesDone = static_cast<size_t>(afterTerm - packet.buffer.begin());
          done = true;
        }
      } else {
        done = packet.bytesDone >= termLength &&
               std::equal(packet.term.begin(), packet.term.end(),
                          packet.buffer.begin() + static_cast<long>(packet.bytesDone - termLength));
      }
      // Tested after the terminator, so a terminator that ends exactly at the limit still
      // completes the read.
      if (!done && packet.maxLength >= 0 && packet.bytesDone >= static_cast<size_t>(packet.maxLength)) maxedOut = true;
    }
  }

  // A read-all packet completes with whatever has arrived, but not with nothing: it then stays
  // current and waits for the next event. Completing destroys the packet, so the packet reference
  // must not be used below this block.
  if (done || (packet.readAllAvailableData && packet.bytesDone > 0)) {
    completeCurrentRead();
  } else if (bytesThisCall > 0 && delegate_ != nullptr) {
    delegate_->onSocketDidReadPartialDataOfLength(*this, bytesThisCall, packet.tag);
  }
  // The callback may have disconnected. Closing again would act on a connection that has already
  // been reported as ended.
  if (!socket_) return;
  if (maxedOut) {
    ns::Error error = socketError(kReadMaxedOutError);
    closeWithError(&error);
  } else if (outcome == plat::TlsSocket::kFailed) {
    ns::Error error = errorFrom(failure);
    closeWithError(&error);
  } else if (outcome == plat::TlsSocket::kEndOfStream) {
    closeWithError(nullptr);
  }
}

void ZDAsyncSocket::completeCurrentRead() {
  ZD_ASSERT(currentRead_, "Trying to complete current read when there is no current read.");
  if (!currentRead_) return;
  auto& packet = std::get<ZDAsyncReadPacket>(*currentRead_);
  packet.buffer.resize(packet.bytesDone);
  // Data and tag are taken out before endCurrentRead() destroys the packet. The read is ended
  // before the callback, so the delegate finds no current read and its time-out can no longer
  // fire.
  ns::Data data(std::move(packet.buffer));
  long tag = packet.tag;
  endCurrentRead();
  if (delegate_ != nullptr) delegate_->onSocketDidReadData(*this, data, tag);
  if (socket_) scheduleDequeueRead();
}

// Ends the timer together with the packet, because a timer left running would apply to the next
// read. Harmless when nothing is current, which close() relies on.
void ZDAsyncSocket::endCurrentRead() {
  if (readTimer_) readTimer_->invalidate();
  readTimer_ = nullptr;
  currentRead_.reset();
}

// ---- Writing ----

void ZDAsyncSocket::doSendBytes() {
  ZD_ASSERT(currentWrite_, "Trying to complete current write when there is no current write.");
  if (!currentWrite_ || !socket_) return;
  auto& packet = std::get<ZDAsyncWritePacket>(*currentWrite_);
  plat::SocketError failure;
  while (packet.bytesDone < packet.buffer.length()) {
    size_t count = std::min(kWriteChunk, packet.buffer.length() - packet.bytesDone);
    long written = socket_->write(packet.buffer.bytes() + packet.bytesDone, count, &failure);
    if (written == plat::TlsSocket::kWouldBlock) return;
    if (written < 0) {
      ns::Error error = errorFrom(failure);
      // An end of stream while writing counts as a close by the peer and carries no error.
      closeWithError(written == plat::TlsSocket::kFailed ? &error : nullptr);
      return;
    }
    packet.bytesDone += static_cast<size_t>(written);
  }
  completeCurrentWrite();
}

// As with reads, the packet is ended before the callback. The callback means that the socket took
// the bytes, not that the peer received them.
void ZDAsyncSocket::completeCurrentWrite() {
  long tag = std::get<ZDAsyncWritePacket>(*currentWrite_).tag;
  endCurrentWrite();
  if (delegate_ != nullptr) delegate_->onSocketDidWriteDataWithTag(*this, tag);
  if (socket_) scheduleDequeueWrite();
}

void ZDAsyncSocket::endCurrentWrite() {
  if (writeTimer_) writeTimer_->invalidate();
  writeTimer_ = nullptr;
  currentWrite_.reset();
}

// ---- Time-outs ----

void ZDAsyncSocket::startReadTimer(double timeout) {
  readTimer_ = ns::Timer::scheduledTimer(timeout, false, [this](ns::Timer&) { readTimedOut(); }, *runLoop_);
}

void ZDAsyncSocket::startWriteTimer(double timeout) {
  writeTimer_ = ns::Timer::scheduledTimer(timeout, false, [this](ns::Timer&) { writeTimedOut(); }, *runLoop_);
}

// Asks the delegate for more time before giving up. Zero or less, or no delegate, closes the
// connection with a time-out error, so a time-out ends the whole connection and not just this
// read.
void ZDAsyncSocket::readTimedOut() {
  ns::Ref<ZDAsyncSocket> keep(this);
  if (!currentRead_ || !std::holds_alternative<ZDAsyncReadPacket>(*currentRead_)) return;
  auto& packet = std::get<ZDAsyncReadPacket>(*currentRead_);
  double extra = delegate_ != nullptr
                     ? delegate_->onSocketShouldTimeoutReadWithTag(*this, packet.tag, packet.timeout, packet.bytesDone)
                     : 0.0;
  if (extra > 0.0) {
    // The packet keeps the total while the new timer runs for the addition alone. After 30 seconds
    // and an extra 10, the delegate is next asked after 10 more seconds and is told 40.
    packet.timeout += extra;
    startReadTimer(extra);
    return;
  }
  ns::Error error = socketError(kReadTimeoutError);
  closeWithError(&error);
}

void ZDAsyncSocket::writeTimedOut() {
  ns::Ref<ZDAsyncSocket> keep(this);
  if (!currentWrite_ || !std::holds_alternative<ZDAsyncWritePacket>(*currentWrite_)) return;
  auto& packet = std::get<ZDAsyncWritePacket>(*currentWrite_);
  double extra = delegate_ != nullptr
                     ? delegate_->onSocketShouldTimeoutWriteWithTag(*this, packet.tag, packet.timeout, packet.bytesDone)
                     : 0.0;
  if (extra > 0.0) {
    packet.timeout += extra;
    startWriteTimer(extra);
    return;
  }
  ns::Error error = socketError(kWriteTimeoutError);
  closeWithError(&error);
}

// ---- TLS ----

void ZDAsyncSocket::maybeStartTLS() {
  if (!currentRead_ || !currentWrite_ || !std::holds_alternative<ZDAsyncSpecialPacket>(*currentRead_) ||
      !std::holds_alternative<ZDAsyncSpecialPacket>(*currentWrite_)) {
    return;
  }
  if (!ZD_ASSERT(!socket_->isSecure() && !tlsStarting_, "Trying to start TLS after TLS has already been started")) {
    // A second request for TLS, or a start that fails below, is reported as onSocketDidSecure with
    // false, and the connection stays open. A failure during the handshake itself closes the
    // connection instead.
    finishTLS(false);
    return;
  }
  tlsStarting_ = true;
  plat::SocketError failure;
  if (!socket_->startTls(std::get<ZDAsyncSpecialPacket>(*currentRead_).tlsSettings, &failure)) {
    ZDLog("AsyncSocket %p could not start TLS: %s", static_cast<void*>(this), failure.message.c_str());
    finishTLS(false);
    return;
  }
  // The first step is taken at once rather than on an event, as the side that speaks first would
  // otherwise have nothing to wait for.
  continueTLS();
}

void ZDAsyncSocket::continueTLS() {
  plat::SocketError failure;
  switch (socket_->continueHandshake(&failure)) {
    case plat::TlsSocket::Handshake::Done:
      finishTLS(true);
      break;
    case plat::TlsSocket::Handshake::InProgress:
      // The handshake may now want the other direction from before, so the watched events are
      // worked out again.
      updateWatch();
      break;
    case plat::TlsSocket::Handshake::Failed: {
      ZDLog("AsyncSocket %p TLS failed: %s", static_cast<void*>(this), failure.message.c_str());
      ns::Error error = errorFrom(failure);
      closeWithError(&error);
      break;
    }
  }
}

// Releases both barrier packets before telling the delegate, then restarts both queues. Ending
// just one of them would leave the other queue blocked for good.
void ZDAsyncSocket::finishTLS(bool success) {
  tlsStarting_ = false;
  endCurrentRead();
  endCurrentWrite();
  if (delegate_ != nullptr) delegate_->onSocketDidSecure(*this, success);
  if (!socket_) return;
  scheduleDequeueRead();
  scheduleDequeueWrite();
}

// ---- Closing ----

void ZDAsyncSocket::disconnect() { close(); }

// Refuses new read and write requests and closes once the queued reads are finished. If no read is
// pending the close happens within this call; otherwise maybeDequeueRead() triggers it. Pending
// writes are not waited for and are dropped by the close.
void ZDAsyncSocket::disconnectAfterReading() {
  forbidNewRequests_ = true;
  disconnectAfterReads_ = true;
  maybeDisconnectAfterDraining();
}

void ZDAsyncSocket::disconnectAfterWriting() {
  forbidNewRequests_ = true;
  disconnectAfterWrites_ = true;
  maybeDisconnectAfterDraining();
}

void ZDAsyncSocket::disconnectAfterReadingAndWriting() {
  forbidNewRequests_ = true;
  disconnectAfterReads_ = true;
  disconnectAfterWrites_ = true;
  maybeDisconnectAfterDraining();
}

// Each requested side must be empty, both current packet and queue. If both were requested and the
// reads finish first, this returns and the write side closes the connection later.
void ZDAsyncSocket::maybeDisconnectAfterDraining() {
  bool readsPending = currentRead_ || !readQueue_.empty();
  bool writesPending = currentWrite_ || !writeQueue_.empty();
  if ((disconnectAfterReads_ && readsPending) || (disconnectAfterWrites_ && writesPending)) return;
  if (disconnectAfterReads_ || disconnectAfterWrites_) close();
}

ns::Data ZDAsyncSocket::unreadData() {
  // Gives data only while closeWithError() is running, which in practice means from
  // onSocketWillDisconnectWithError. Before that the bytes still belong to pending reads, and
  // afterwards close() has discarded them.
  if (!closingWithError_) return {};
  if (socket_) {
    uint8_t chunk[kReadChunk];
    plat::SocketError ignored;
    long count;
    while ((count = socket_->read(chunk, sizeof chunk, &ignored)) > 0) {
      // What is drained here is appended to the buffer, so a second call within the same callback
      // returns the earlier bytes as well.
      partialReadBuffer_.insert(partialReadBuffer_.end(), chunk, chunk + count);
    }
  }
  return ns::Data(partialReadBuffer_);
}

// Closes in two stages: the delegate is first told why, while the socket still exists and
// unreadData() works, and close() then tears down and reports onSocketDidDisconnect. A null error
// means the stream ended in an orderly way.
void ZDAsyncSocket::closeWithError(const ns::Error* error) {
  closingWithError_ = true;
  if (connectOrAcceptPassed_) {
    if (currentRead_ && std::holds_alternative<ZDAsyncReadPacket>(*currentRead_)) {
      const auto& packet = std::get<ZDAsyncReadPacket>(*currentRead_);
      // Bytes of an unfinished read go back in front of those read ahead, restoring stream order:
      // a packet holding "abc" and a buffer holding "de" give "abcde". This must come before
      // endCurrentRead(), which destroys the packet.
      partialReadBuffer_.insert(partialReadBuffer_.begin(), packet.buffer.begin(),
                                packet.buffer.begin() + static_cast<long>(packet.bytesDone));
    }
    endCurrentRead();
    endCurrentWrite();
    readQueue_.clear();
    writeQueue_.clear();
    if (delegate_ != nullptr) delegate_->onSocketWillDisconnectWithError(*this, error);
  }
  close();
}

// Returns the object to its initial state, ready for another connect or accept. It may be called
// with nothing open, and then finds little to undo.
void ZDAsyncSocket::close() {
  endCurrentRead();
  endCurrentWrite();
  readQueue_.clear();
  writeQueue_.clear();
  partialReadBuffer_.clear();
  if (connectTimer_) connectTimer_->invalidate();
  connectTimer_ = nullptr;
  if (runLoop_ != nullptr) {
    // Deferred dequeues are cancelled and descriptors unwatched before the sockets are reset,
    // because their descriptors are needed for it and the loop must not call back for a socket
    // that is gone.
    runLoop_->cancelPerformRequests(this);
    for (plat::TlsSocket* socket : {socket_.get(), listener4_.get(), listener6_.get()}) {
      if (socket != nullptr) runLoop_->unwatchDescriptor(socket->descriptor());
    }
  }
  socket_.reset();
  watchedEvents_ = -1;
  listener4_.reset();
  listener6_.reset();
  runLoop_ = nullptr;
  // Remembered before the flags are cleared. The callback comes last, when the object is fully
  // reset, so the delegate may start a new connection from within it.
  bool notify = connectOrAcceptPassed_;
  connectOrAcceptPassed_ = streamsOpened_ = tlsStarting_ = forbidNewRequests_ = false;
  disconnectAfterReads_ = disconnectAfterWrites_ = closingWithError_ = false;
  readDequeueScheduled_ = writeDequeueScheduled_ = false;
  if (notify && delegate_ != nullptr) delegate_->onSocketDidDisconnect(*this);
}

// ---- Queries ----

bool ZDAsyncSocket::isConnected() const { return socket_ && streamsOpened_; }

std::string ZDAsyncSocket::connectedHost() const { return socket_ ? socket_->peerHost() : ""; }
uint16_t ZDAsyncSocket::connectedPort() const { return socket_ ? socket_->peerPort() : 0; }

// Answers for the connection if there is one, then for the IPv4 listener, then for the IPv6 one.
// localPort() uses the same order, so the two results belong together.
std::string ZDAsyncSocket::localHost() const {
  const plat::TlsSocket* socket = socket_ ? socket_.get() : (listener4_ ? listener4_.get() : listener6_.get());
  return socket != nullptr ? socket->localHost() : "";
}

uint16_t ZDAsyncSocket::localPort() const {
  const plat::TlsSocket* socket = socket_ ? socket_.get() : (listener4_ ? listener4_.get() : listener6_.get());
  return socket != nullptr ? socket->localPort() : 0;
}

bool ZDAsyncSocket::isIPv4() const { return socket_ ? !socket_->isIPv6() : static_cast<bool>(listener4_); }
// While listening on both families, isIPv4() is true and this is false, in step with localHost(),
// which reports the IPv4 listener.
bool ZDAsyncSocket::isIPv6() const { return socket_ ? socket_->isIPv6() : (!listener4_ && listener6_); }

// Returns NAN when no ordinary read is current, a TLS barrier included, and then leaves the output
// arguments untouched. Reads to a terminator or of available data have no known total: they report
// a total of 0 and a progress of 1. For a fixed length, 50 of 200 bytes gives 0.25.
float ZDAsyncSocket::progressOfReadReturningTag(long* tag, size_t* bytesDone, size_t* total) const {
  if (!currentRead_ || !std::holds_alternative<ZDAsyncReadPacket>(*currentRead_)) return NAN;
  const auto& packet = std::get<ZDAsyncReadPacket>(*currentRead_);
  bool knownTotal = packet.term.empty() && !packet.readAllAvailableData;
  size_t length = knownTotal ? packet.buffer.size() : 0;
  if (tag != nullptr) *tag = packet.tag;
  if (bytesDone != nullptr) *bytesDone = packet.bytesDone;
  if (total != nullptr) *total = length;
  return length == 0 ? 1.0f : static_cast<float>(packet.bytesDone) / static_cast<float>(length);
}

float ZDAsyncSocket::progressOfWriteReturningTag(long* tag, size_t* bytesDone, size_t* total) const {
  if (!currentWrite_ || !std::holds_alternative<ZDAsyncWritePacket>(*currentWrite_)) return NAN;
  const auto& packet = std::get<ZDAsyncWritePacket>(*currentWrite_);
  if (tag != nullptr) *tag = packet.tag;
  if (bytesDone != nullptr) *bytesDone = packet.bytesDone;
  if (total != nullptr) *total = packet.buffer.length();
  return static_cast<float>(packet.bytesDone) / static_cast<float>(packet.buffer.length());
}

std::string ZDAsyncSocket::description() const {
  char line[160];
  std::string text;
  std::snprintf(line, sizeof line, "<AsyncSocket %p", static_cast<const void*>(this));
  text += line;
  // Addresses are joined as strings and not through the fixed line buffer, so a long host name is
  // not cut off.
  auto endpoint = [](const std::string& host, uint16_t port) {
    return host.empty() ? std::string("nowhere") : host + ":" + std::to_string(port);
  };
  text += " local " + endpoint(localHost(), localPort()) + " remote " + endpoint(connectedHost(), connectedPort()) + " ";
  std::snprintf(line, sizeof line, "has queued %zu reads %zu writes, ", readQueue_.size(), writeQueue_.size());
  text += line;
  size_t done = 0;
  size_t total = 0;
  float readProgress = progressOfReadReturningTag(nullptr, &done, &total);
  // NAN compares unequal even to itself, so isnan() is needed to recognise that no read is
  // current.
  if (std::isnan(readProgress)) {
    text += "no current read, ";
  } else {
    std::snprintf(line, sizeof line, "currently read %zu bytes (%d%% done), ", done, static_cast<int>(readProgress * 100));
    text += line;
  }
  float writeProgress = progressOfWriteReturningTag(nullptr, &done, &total);
  if (std::isnan(writeProgress)) {
    text += "no current write, ";
  } else {
    std::snprintf(line, sizeof line, "currently written %zu (%d%%), ", done, static_cast<int>(writeProgress * 100));
    text += line;
  }
  const char* state = !socket_ ? "not open" : (streamsOpened_ ? "open" : "opening");
  // Both streams print the same pointer and state, since a single socket carries both directions.
  std::snprintf(line, sizeof line, "read stream %p %s, write stream %p %s", static_cast<const void*>(socket_.get()),
                state, static_cast<const void*>(socket_.get()), state);
  text += line;
  if (disconnectAfterReads_ && disconnectAfterWrites_) {
    text += ", will disconnect after reads & writes";
  } else if (disconnectAfterReads_) {
    text += ", will disconnect after reads";
  } else if (disconnectAfterWrites_) {
    text += ", will disconnect after writes";
  }
  if (!isConnected()) text += ", not connected";
  return text + ">";
}
