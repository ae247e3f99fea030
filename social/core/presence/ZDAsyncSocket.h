// ZDAsyncSocket: a TCP socket that never blocks. It lives on the run loop of the thread that
// connected it (or accepted it), takes reads and writes into two queues, works them off one at a
// time as the descriptor becomes ready, and reports each finished request to its delegate with the
// caller's tag. It connects by host or address, listens and accepts (IPv4 and IPv6), switches to TLS
// in the middle of the stream (always verifying the peer, see plat::TlsSocket) and enforces
// per-request time-outs on the loop's clock.
//
//   closed --connectToHost/connectToAddress--> connecting --writable, finishConnect--> connected
//   connected --startTLS (once earlier requests are done)--> securing --handshake--> connected
//   connected --disconnect / drained disconnectAfter... / time-out / stream error or end--> closed
//   closed --acceptOnAddress--> accepting --disconnect--> closed
// A closed socket may connect again. Disconnect callbacks run only when a connect or accept passed.
//
// Threads: used only from its run loop's thread; every delegate call arrives there. The delegate is
// not retained. Releasing the socket closes it and cancels its deferred calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/plat/net/TlsSocket.h"
#include "social/core/presence/ZDAsyncReadPacket.h"
#include "social/core/presence/ZDAsyncSocketDelegate.h"
#include "social/core/presence/ZDAsyncSpecialPacket.h"
#include "social/core/presence/ZDAsyncWritePacket.h"

class ZDAsyncSocket : public ns::Object {
 public:
  // Codes of "AsyncSocketErrorDomain".
  enum ErrorCode {
    kCFSocketError = -1,
    kCanceledError = 1,
    kConnectTimeoutError = 2,
    kReadMaxedOutError = 3,
    kReadTimeoutError = 4,
    kWriteTimeoutError = 5,
  };
  static constexpr const char* kErrorDomain = "AsyncSocketErrorDomain";

  explicit ZDAsyncSocket(ZDAsyncSocketDelegate* delegate = nullptr, long userData = 0);

  static const ns::Data& ZeroData();
  static const ns::Data& LFData();
  static const ns::Data& CRData();
  static const ns::Data& CRLFData();
  // The error of the domain with its English description.
  static ns::Error socketError(ErrorCode code);

  ZDAsyncSocketDelegate* delegate() const { return delegate_; }
  void setDelegate(ZDAsyncSocketDelegate* delegate) { delegate_ = delegate; }
  // True when no read or write is queued or current.
  bool canSafelySetDelegate() const;
  long userData() const { return userData_; }
  void setUserData(long userData) { userData_ = userData; }
  void enablePreBuffering() { preBuffering_ = true; }

  // Connecting and accepting throw ns::Exception "AsyncSocketException" without a delegate or while a
  // socket exists. False (error set, socket closed, no disconnect callbacks) when the start fails.
  // A negative time-out means none.
  bool connectToHost(const std::string& host, uint16_t port, double timeout, ns::Error* error);
  bool connectToHost(const std::string& host, uint16_t port, ns::Error* error) {
    return connectToHost(host, port, -1.0, error);
  }
  // address: sockaddr_in or sockaddr_in6 bytes.
  bool connectToAddress(const ns::Data& address, double timeout, ns::Error* error);
  bool connectToAddress(const ns::Data& address, ns::Error* error) { return connectToAddress(address, -1.0, error); }
  // address: nullopt or "" for any address, "localhost"/"loopback" for the loopback addresses, else a
  // name or literal. Port 0 picks a free port (the IPv6 socket then takes the IPv4 one's).
  bool acceptOnAddress(const std::optional<std::string>& address, uint16_t port, ns::Error* error);
  bool acceptOnPort(uint16_t port, ns::Error* error) { return acceptOnAddress(std::nullopt, port, error); }

  // Reads; each is ignored once no new reads are allowed.
  void readDataToLength(size_t length, double timeout, long tag);
  void readDataToData(const ns::Data& terminator, double timeout, long tag);
  // Ignored for an empty terminator, or a limit of 0 or more shorter than the terminator.
  void readDataToData(const ns::Data& terminator, double timeout, long maxLength, long tag);
  // Whatever has arrived, at least one byte and at most 64 KiB.
  void readDataWithTimeout(double timeout, long tag);
  // Ignored for empty bytes and once no new writes are allowed.
  void writeData(const ns::Data& bytes, double timeout, long tag);
  // Starts TLS behind every earlier read and write.
  void startTLS(const plat::TlsSettings& settings);

  void disconnect();
  void disconnectAfterReading();
  void disconnectAfterWriting();
  void disconnectAfterReadingAndWriting();
  // Only while closing with an error (inside onSocketWillDisconnectWithError): the bytes received but
  // not consumed by a finished read.
  ns::Data unreadData();

  bool isConnected() const;
  std::string connectedHost() const;
  uint16_t connectedPort() const;
  std::string localHost() const;
  uint16_t localPort() const;
  bool isIPv4() const;
  bool isIPv6() const;
  // Fraction done of the current read or write; NaN when there is none.
  float progressOfReadReturningTag(long* tag, size_t* bytesDone, size_t* total) const;
  float progressOfWriteReturningTag(long* tag, size_t* bytesDone, size_t* total) const;
  std::string description() const;

 protected:
  ~ZDAsyncSocket() override;

 private:
  using ReadEntry = std::variant<ZDAsyncReadPacket, ZDAsyncSpecialPacket>;
  using WriteEntry = std::variant<ZDAsyncWritePacket, ZDAsyncSpecialPacket>;

  void checkCanStart(const char* verb) const;
  bool startStreams(std::unique_ptr<plat::TlsSocket> socket, double timeout, ns::Error* error);
  bool listenOn(const std::string& address, uint16_t port, std::unique_ptr<plat::TlsSocket>* slot, ns::Error* error);
  void adoptAccepted(std::unique_ptr<plat::TlsSocket> socket, ns::RunLoop& loop);
  void onListenerReady(plat::TlsSocket& listener);
  void onDescriptorReady(short events);
  void onConnected();
  void updateWatch();

  void scheduleDequeueRead();
  void scheduleDequeueWrite();
  void maybeDequeueRead();
  void maybeDequeueWrite();
  void doBytesAvailable();
  void doSendBytes();
  // Bytes for a read packet: from partialReadBuffer first, else the socket.
  long readInto(uint8_t* buffer, size_t length, plat::SocketError* error);
  size_t roomForTerminatorRead(const ZDAsyncReadPacket& packet) const;
  size_t roomFromPartialBuffer(const ZDAsyncReadPacket& packet) const;
  void completeCurrentRead();
  void endCurrentRead();
  void completeCurrentWrite();
  void endCurrentWrite();
  void startReadTimer(double timeout);
  void startWriteTimer(double timeout);
  void readTimedOut();
  void writeTimedOut();

  void maybeStartTLS();
  void continueTLS();
  void finishTLS(bool success);

  void maybeDisconnectAfterDraining();
  void closeWithError(const ns::Error* error);
  void close();
  ns::Error errorFrom(const plat::SocketError& error) const;

  ZDAsyncSocketDelegate* delegate_;
  long userData_;
  ns::RunLoop* runLoop_ = nullptr;
  std::unique_ptr<plat::TlsSocket> socket_;
  short watchedEvents_ = -1;  // what socket_'s descriptor is watched for; -1: not watched
  std::unique_ptr<plat::TlsSocket> listener4_;
  std::unique_ptr<plat::TlsSocket> listener6_;
  ns::Ref<ns::Timer> connectTimer_;
  std::deque<ReadEntry> readQueue_;
  std::deque<WriteEntry> writeQueue_;
  std::optional<ReadEntry> currentRead_;
  std::optional<WriteEntry> currentWrite_;
  ns::Ref<ns::Timer> readTimer_;
  ns::Ref<ns::Timer> writeTimer_;
  std::vector<uint8_t> partialReadBuffer_;

  // Flags; close() clears all but preBuffering_.
  bool preBuffering_ = true;
  bool connectOrAcceptPassed_ = false;
  bool streamsOpened_ = false;
  bool tlsStarting_ = false;
  bool forbidNewRequests_ = false;
  bool disconnectAfterReads_ = false;
  bool disconnectAfterWrites_ = false;
  bool closingWithError_ = false;
  bool readDequeueScheduled_ = false;
  bool writeDequeueScheduled_ = false;
};
