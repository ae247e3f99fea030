// plat::TlsSocket: one non-blocking TCP socket (IPv4 or IPv6) that can be switched to TLS in the
// middle of the stream, the platform's socket-and-stream layer under the client's async socket.
//
// It never blocks and never waits: connect() starts a connect that finishConnect() completes once
// the descriptor is writable; read() and write() return at once with what the kernel (or the TLS
// session) could do. The caller watches descriptor() on its run loop and asks wantsRead() /
// wantsWrite() which readiness the TLS session is waiting for. No write raises SIGPIPE, plain or
// TLS: a write to a peer that has closed fails (EPIPE or ECONNRESET) and the process goes on.
//
// TLS always verifies: the peer's chain against the CA file (the settings', else the process-wide one
// from setTrustedCertificatesFile, else the system's) and its name against the host connected to (an
// address literal is checked against the certificate's IP names; other names also go out as SNI).
// A server side (certificate and key files) exists for tests. Hosts on ".example" are placeholders:
// they are refused before any look-up. Not thread-safe: one socket, one thread.
#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Why a socket call failed: "NSPOSIXErrorDomain" (code = errno), "kCFStreamErrorDomainSSL" (code =
// the certificate check's result, or -9800 for other TLS failures) or "kCFStreamErrorDomainNetDB"
// (code = the resolver's result).
struct SocketError {
  std::string domain;
  int code = 0;
  std::string message;
};

struct TlsSettings {
  bool isServer = false;
  // Name the certificate must carry; empty: the host given to connect().
  std::string peerName;
  // Trusted CA certificates (PEM); empty: the process-wide file, else the system's store.
  std::string caFile;
  // Server side only.
  std::string certificateFile;
  std::string keyFile;
};

class TlsSocket {
 public:
  // Result of read() and write() besides a byte count above 0.
  static constexpr long kWouldBlock = 0;
  static constexpr long kFailed = -1;
  static constexpr long kEndOfStream = -2;

  enum class Handshake { Done, InProgress, Failed };

  ~TlsSocket();
  TlsSocket(const TlsSocket&) = delete;
  TlsSocket& operator=(const TlsSocket&) = delete;

  // CA file trusted by every later TLS client without one of its own (tests trust their own CA);
  // an empty path returns to the system's store.
  static void setTrustedCertificatesFile(const std::filesystem::path& file);

  // A socket address: sockaddr_in or sockaddr_in6 bytes.
  struct Address {
    sockaddr_storage bytes{};
    socklen_t length = 0;
  };

  // Starts a non-blocking connect to host (an address literal, bare or in a URL's brackets,
  // "localhost", which stands for 127.0.0.1 and ::1, or a name the system resolves) and port: to the
  // first of its addresses whose connect starts; connectToNextAddress tries the others in turn. The
  // look-up of a name blocks for as long as the resolver takes. Null with error set when no connect
  // can start.
  static std::unique_ptr<TlsSocket> connect(const std::string& host, uint16_t port, SocketError* error);
  // The same to a socket address (sockaddr_in or sockaddr_in6 bytes).
  static std::unique_ptr<TlsSocket> connectToAddress(const std::vector<uint8_t>& address, SocketError* error);
  // A listening socket on an address literal (IPv4 or IPv6) and port (0: any free one), with
  // address reuse. Null with error set on failure.
  static std::unique_ptr<TlsSocket> listen(const std::string& address, uint16_t port, SocketError* error);

  // Takes one pending connection of a listening socket; null with error unset when none waits.
  std::unique_ptr<TlsSocket> accept(SocketError* error);
  // Once the descriptor is writable after connect (or at once for an accepted socket): whether the
  // connection stands. Turns on keep-alive (probes after 30 s idle) for IPv4 peers.
  bool finishConnect(SocketError* error);
  // After finishConnect failed: starts a connect to the next address the host gave, on a new
  // descriptor (the failed one is closed: watch descriptor() again). False, with error set by the
  // last start that failed, when no address is left (none is once a connect stood) or TLS has started.
  bool connectToNextAddress(SocketError* error);

  int descriptor() const { return descriptor_; }
  bool isIPv6() const { return family_ == AF_INET6; }
  // Numeric address text and port of either end; "" and 0 when unknown.
  std::string localHost() const;
  uint16_t localPort() const;
  std::string peerHost() const;
  uint16_t peerPort() const;

  // Switches to TLS; the handshake then runs through continueHandshake() calls.
  bool startTls(const TlsSettings& settings, SocketError* error);
  Handshake continueHandshake(SocketError* error);
  bool isSecure() const { return secured_; }
  // Whether the TLS session waits for readable or writable (only during a handshake or a TLS call
  // that could not finish).
  bool wantsRead() const { return wantRead_; }
  bool wantsWrite() const { return wantWrite_; }
  // Bytes the TLS session has decrypted but not yet handed out (poll does not see them).
  bool hasBufferedBytes() const;

  // Up to length bytes; kWouldBlock, kFailed (error set) or kEndOfStream otherwise.
  long read(uint8_t* buffer, size_t length, SocketError* error);
  long write(const uint8_t* bytes, size_t length, SocketError* error);

 private:
  TlsSocket(int descriptor, int family);
  static std::unique_ptr<TlsSocket> startConnect(const sockaddr* address, socklen_t length, SocketError* error);
  // Maps an OpenSSL result to would-block (setting wantRead_/wantWrite_) or a failure.
  long tlsOutcome(int result, SocketError* error);

  int descriptor_;
  int family_;
  std::string connectedName_;
  std::vector<Address> untried_;  // the host's addresses after the one connecting
  struct TlsState;
  std::unique_ptr<TlsState> tls_;
  bool secured_ = false;
  bool wantRead_ = false;
  bool wantWrite_ = false;
};

}  // namespace plat
