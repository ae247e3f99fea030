// plat::TlsSocket: POSIX sockets in non-blocking mode with an OpenSSL session on top once TLS starts.
#include "platform/plat/net/TlsSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/plat/net/BareHost.h"
#include "platform/plat/net/PlaceholderHost.h"
#include "platform/plat/net/SignalFreeWriteBio.h"
#include "platform/plat/system/Log.h"

namespace plat {
namespace {

// The domain says how to take a SocketError's code: errno values under kPosixDomain, getaddrinfo
// results under kNetDbDomain, and under kSslDomain either a certificate verification result or
// kGenericTlsFailure.
constexpr const char* kPosixDomain = "NSPOSIXErrorDomain";
constexpr const char* kSslDomain = "kCFStreamErrorDomainSSL";
constexpr const char* kNetDbDomain = "kCFStreamErrorDomainNetDB";
constexpr int kGenericTlsFailure = -9800;
constexpr int kKeepAliveIdleSeconds = 30;

// Guards trustedFile, which setTrustedCertificatesFile may replace on one thread while startTls
// reads it on another. An empty path means OpenSSL's default certificate locations.
std::mutex trustedFileMutex;
std::filesystem::path trustedFile;

bool fail(SocketError* error, const char* domain, int code, std::string message) {
  if (error != nullptr) *error = SocketError{domain, code, std::move(message)};
  return false;
}

bool failWithErrno(SocketError* error, int code) { return fail(error, kPosixDomain, code, std::strerror(code)); }

// Reports the earliest queued error, usually the one nearest the cause, and empties this thread's
// queue: SSL_get_error looks at that queue, so leftovers would spoil the reading of a later call.
std::string openSslMessage() {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "TLS failure";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

int openNonBlocking(int family, SocketError* error) {
  int descriptor = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) failWithErrno(error, errno);
  return descriptor;
}

std::string addressText(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  const void* raw = address.ss_family == AF_INET6
                        ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
                        : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
  if (inet_ntop(address.ss_family, raw, text, sizeof text) == nullptr) return "";
  return text;
}

uint16_t addressPort(const sockaddr_storage& address) {
  return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                                             : reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// Fills address from a literal (an IPv6 one with or without a zone: "fe80::1%eth0"); false when text
// is not one. Never looks a name up.
bool parseLiteral(const std::string& text, uint16_t port, sockaddr_storage* address, socklen_t* length) {
  std::memset(address, 0, sizeof *address);
  auto* v4 = reinterpret_cast<sockaddr_in*>(address);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    *length = sizeof(sockaddr_in);
    return true;
  }
  // getaddrinfo is used here rather than inet_pton because it also reads a zone into
  // sin6_scope_id, which a link-local connect needs. The colon test keeps plain names from
  // reaching it.
  addrinfo hints{};
  hints.ai_family = AF_INET6;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (text.find(':') == std::string::npos || ::getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0)
    return false;
  std::memcpy(address, found->ai_addr, found->ai_addrlen);
  *length = found->ai_addrlen;
  ::freeaddrinfo(found);
  reinterpret_cast<sockaddr_in6*>(address)->sin6_port = htons(port);
  return true;
}

// Every address of host and port, in the resolver's order: a literal's own; for "localhost" the
// loopback addresses, looked up nowhere; for another name, each address the system's resolver gives.
// False, with nothing added and the resolver's reason, when there is none.
bool resolve(const std::string& host, uint16_t port, std::vector<TlsSocket::Address>* addresses,
             SocketError* error) {
  const std::vector<std::string> literals =
      host == "localhost" ? std::vector<std::string>{"127.0.0.1", "::1"} : std::vector<std::string>{host};
  TlsSocket::Address address;
  for (const std::string& literal : literals) {
    if (parseLiteral(literal, port, &address.bytes, &address.length)) addresses->push_back(address);
  }
  if (!addresses->empty()) return true;
  // Answered with the code of an unknown name before getaddrinfo can send the name off the
  // machine.
  if (isPlaceholderHost(host)) return fail(error, kNetDbDomain, EAI_NONAME, "placeholder host is not resolved");
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (result != 0) return fail(error, kNetDbDomain, result, ::gai_strerror(result));
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_addrlen > sizeof address.bytes) continue;
    address = TlsSocket::Address{};
    std::memcpy(&address.bytes, entry->ai_addr, entry->ai_addrlen);
    address.length = entry->ai_addrlen;
    reinterpret_cast<sockaddr_in*>(&address.bytes)->sin_port = htons(port);  // same offset in sockaddr_in6
    addresses->push_back(address);
  }
  ::freeaddrinfo(found);
  return true;
}

// A failure is only logged, since the connection works without keep-alive. With both options set,
// the kernel sends its first probe after 30 idle seconds.
void enableKeepAlive(int descriptor) {
  int on = 1;
  int idle = kKeepAliveIdleSeconds;
  if (::setsockopt(descriptor, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0 ||
      ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) != 0) {
    Log("TlsSocket: keep-alive not enabled: %s", std::strerror(errno));
  }
}

}  // namespace

struct TlsSocket::TlsState {
  SSL_CTX* context = nullptr;
  SSL* session = nullptr;
  // Also runs on the early returns of startTls, so either pointer may be null. Freeing the session
  // frees the BIOs it was given but leaves the descriptor open.
  ~TlsState() {
    if (session != nullptr) SSL_free(session);
    if (context != nullptr) SSL_CTX_free(context);
  }
};

TlsSocket::TlsSocket(int descriptor, int family) : descriptor_(descriptor), family_(family) {}

TlsSocket::~TlsSocket() {
  // The session goes first because its BIOs still name the descriptor; once closed, that number
  // could be reused by another open.
  tls_.reset();
  if (descriptor_ >= 0) ::close(descriptor_);
}

void TlsSocket::setTrustedCertificatesFile(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(trustedFileMutex);
  trustedFile = file;
}

// Only starts the connect: EINPROGRESS counts as success, and finishConnect gives the result
// later. The TlsSocket is made before connect is called so that a failure closes the descriptor on
// return.
std::unique_ptr<TlsSocket> TlsSocket::startConnect(const sockaddr* address, socklen_t length, SocketError* error) {
  if (address->sa_family != AF_INET && address->sa_family != AF_INET6) {
    failWithErrno(error, EAFNOSUPPORT);
    return nullptr;
  }
  int descriptor = openNonBlocking(address->sa_family, error);
  if (descriptor < 0) return nullptr;
  std::unique_ptr<TlsSocket> socket(new TlsSocket(descriptor, address->sa_family));
  if (::connect(descriptor, address, length) != 0 && errno != EINPROGRESS) {
    failWithErrno(error, errno);
    return nullptr;
  }
  return socket;
}

std::unique_ptr<TlsSocket> TlsSocket::connect(const std::string& host, uint16_t port, SocketError* error) {
  const std::string bare = bareHost(host);
  std::vector<Address> addresses;
  if (!resolve(bare, port, &addresses, error)) return nullptr;
  // The first address whose connect starts; the others wait for connectToNextAddress.
  for (std::size_t at = 0; at < addresses.size(); ++at) {
    auto socket =
        startConnect(reinterpret_cast<const sockaddr*>(&addresses[at].bytes), addresses[at].length, error);
    if (!socket) continue;
    socket->connectedName_ = bare;
    // With three addresses, if the one at 0 fails at once and the one at 1 starts, untried_ gets
    // the one at 2. The error may still hold the first failure, so go by the returned pointer.
    socket->untried_.assign(addresses.begin() + static_cast<long>(at) + 1, addresses.end());
    return socket;
  }
  return nullptr;
}

// For use after finishConnect has failed. Each address is removed before it is tried, so none is
// tried twice. After true the socket has a new descriptor: whoever watches the old one must
// switch, and finishConnect is due again.
bool TlsSocket::connectToNextAddress(SocketError* error) {
  // The session's BIOs hold the descriptor they were made with, so it cannot be exchanged once TLS
  // has started.
  if (tls_) return false;
  while (!untried_.empty()) {
    const Address next = untried_.front();
    untried_.erase(untried_.begin());
    std::unique_ptr<TlsSocket> started =
        startConnect(reinterpret_cast<const sockaddr*>(&next.bytes), next.length, error);
    if (!started) continue;
    // This socket takes the new descriptor; the one that failed closes with `started`.
    std::swap(descriptor_, started->descriptor_);
    std::swap(family_, started->family_);
    return true;
  }
  return false;
}

// Takes the raw bytes of a socket address. An empty vector, or one larger than sockaddr_storage,
// gives EINVAL. No further addresses are kept, so connectToNextAddress has nothing to try.
std::unique_ptr<TlsSocket> TlsSocket::connectToAddress(const std::vector<uint8_t>& address, SocketError* error) {
  sockaddr_storage storage{};
  if (address.size() < sizeof(sa_family_t) || address.size() > sizeof storage) {
    failWithErrno(error, EINVAL);
    return nullptr;
  }
  std::memcpy(&storage, address.data(), address.size());
  auto socket = startConnect(reinterpret_cast<const sockaddr*>(&storage), static_cast<socklen_t>(address.size()), error);
  // The numeric text is the name startTls verifies when no peerName is set, so the certificate
  // must then name this address.
  if (socket) socket->connectedName_ = addressText(storage);
  return socket;
}

// Port 0 lets the kernel choose a free port, which localPort then tells.
std::unique_ptr<TlsSocket> TlsSocket::listen(const std::string& address, uint16_t port, SocketError* error) {
  sockaddr_storage storage;
  socklen_t length = 0;
  if (!parseLiteral(address, port, &storage, &length)) {
    fail(error, kNetDbDomain, EAI_NONAME, "not an address literal: " + address);
    return nullptr;
  }
  int descriptor = openNonBlocking(storage.ss_family, error);
  if (descriptor < 0) return nullptr;
  std::unique_ptr<TlsSocket> socket(new TlsSocket(descriptor, storage.ss_family));
  int on = 1;
  ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // An IPv6 listener takes no IPv4 connections, so a separate IPv4 listener can use the same port.
  if (storage.ss_family == AF_INET6) ::setsockopt(descriptor, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  if (::bind(descriptor, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(descriptor, 16) != 0) {
    failWithErrno(error, errno);
    return nullptr;
  }
  return socket;
}

// Null with the error untouched means no connection is waiting; null with the error filled in is a
// real failure. The flags are given to accept4 because Linux does not pass O_NONBLOCK on from the
// listener.
std::unique_ptr<TlsSocket> TlsSocket::accept(SocketError* error) {
  int descriptor = ::accept4(descriptor_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (descriptor < 0) {
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) failWithErrno(error, errno);
    return nullptr;
  }
  return std::unique_ptr<TlsSocket>(new TlsSocket(descriptor, family_));
}

// Call it once the descriptor has become writable. SO_ERROR is also 0 while the connect is still
// under way, so an earlier call would report success and drop the untried addresses. After a
// failure they stay, for connectToNextAddress.
bool TlsSocket::finishConnect(SocketError* error) {
  int code = 0;
  socklen_t size = sizeof code;
  if (::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &code, &size) != 0) return failWithErrno(error, errno);
  if (code != 0) return failWithErrno(error, code);
  untried_.clear();  // connected: the other addresses are not needed
  if (family_ == AF_INET) enableKeepAlive(descriptor_);
  return true;
}

std::string TlsSocket::localHost() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressText(address) : "";
}

uint16_t TlsSocket::localPort() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressPort(address) : 0;
}

std::string TlsSocket::peerHost() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return ::getpeername(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressText(address) : "";
}

uint16_t TlsSocket::peerPort() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return ::getpeername(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressPort(address) : 0;
}

// Prepares the session but exchanges nothing; continueHandshake does that. The state stays local
// until the end, so a failure frees it and leaves tls_ null. Do not call read or write before the
// handshake is done: until then they use the plain socket.
bool TlsSocket::startTls(const TlsSettings& settings, SocketError* error) {
  if (tls_) return fail(error, kSslDomain, kGenericTlsFailure, "TLS already started");
  auto state = std::make_unique<TlsState>();
  state->context = SSL_CTX_new(settings.isServer ? TLS_server_method() : TLS_client_method());
  if (state->context == nullptr) return fail(error, kSslDomain, kGenericTlsFailure, openSslMessage());
  SSL_CTX_set_min_proto_version(state->context, TLS1_2_VERSION);
  if (settings.isServer) {
    if (SSL_CTX_use_certificate_chain_file(state->context, settings.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(state->context, settings.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
      return fail(error, kSslDomain, kGenericTlsFailure, openSslMessage());
    }
  } else {
    // A caFile in the settings wins over the process-wide file. That path is copied under the lock
    // so that the certificates are loaded without holding it.
    std::string caFile = settings.caFile;
    if (caFile.empty()) {
      std::lock_guard<std::mutex> lock(trustedFileMutex);
      caFile = trustedFile.string();
    }
    int loaded = caFile.empty() ? SSL_CTX_set_default_verify_paths(state->context)
                                : SSL_CTX_load_verify_locations(state->context, caFile.c_str(), nullptr);
    if (loaded != 1) return fail(error, kSslDomain, kGenericTlsFailure, "cannot load trusted certificates");
    SSL_CTX_set_verify(state->context, SSL_VERIFY_PEER, nullptr);
  }
  state->session = SSL_new(state->context);
  if (state->session == nullptr) return fail(error, kSslDomain, kGenericTlsFailure, openSslMessage());
  // Records go out without SIGPIPE: a peer that closed fails the write instead of ending the process.
  BIO* reading = BIO_new_socket(descriptor_, BIO_NOCLOSE);
  BIO* writing = newSignalFreeWriteBio(descriptor_);
  if (reading == nullptr || writing == nullptr) {
    BIO_free(reading);
    BIO_free(writing);
    return fail(error, kSslDomain, kGenericTlsFailure, openSslMessage());
  }
  SSL_set_bio(state->session, reading, writing);
  if (settings.isServer) {
    SSL_set_accept_state(state->session);
  } else {
    std::string name = settings.peerName.empty() ? connectedName_ : settings.peerName;
    // Without a name the handshake would check the chain alone and accept a valid certificate made
    // for another host, so a client without one is refused.
    if (name.empty()) return fail(error, kSslDomain, kGenericTlsFailure, "no host name to verify");
    X509_VERIFY_PARAM* parameters = SSL_get0_param(state->session);
    sockaddr_storage ignored;
    socklen_t ignoredLength = 0;
    bool isLiteral = parseLiteral(name, 0, &ignored, &ignoredLength);
    // A certificate names an address without the zone it is reached through.
    int named = isLiteral ? X509_VERIFY_PARAM_set1_ip_asc(parameters, name.substr(0, name.find('%')).c_str())
                          : SSL_set1_host(state->session, name.c_str());
    // An address literal is left out of the server name extension, which allows only DNS names.
    // With a zone, "fe80::1%eth0" is verified as "fe80::1".
    if (named != 1 || (!isLiteral && SSL_set_tlsext_host_name(state->session, name.c_str()) != 1)) {
      return fail(error, kSslDomain, kGenericTlsFailure, "cannot set the name to verify");
    }
    SSL_set_connect_state(state->session);
  }
  tls_ = std::move(state);
  return true;
}

// After InProgress, call again when the socket is ready in the direction noted in wantRead_ or
// wantWrite_.
TlsSocket::Handshake TlsSocket::continueHandshake(SocketError* error) {
  if (!tls_) {
    fail(error, kSslDomain, kGenericTlsFailure, "TLS not started");
    return Handshake::Failed;
  }
  int result = SSL_do_handshake(tls_->session);
  if (result == 1) {
    secured_ = true;
    wantRead_ = wantWrite_ = false;
    return Handshake::Done;
  }
  long outcome = tlsOutcome(result, error);
  return outcome == kWouldBlock ? Handshake::InProgress : Handshake::Failed;
}

// Decrypted bytes held by the session do not make the descriptor readable, so a caller that waits
// on the descriptor must first read until this is false.
bool TlsSocket::hasBufferedBytes() const { return secured_ && SSL_pending(tls_->session) > 0; }

// Must directly follow the OpenSSL call that gave the result, since SSL_get_error also reads the
// thread's error queue. A read may want to write and a write to read, so waiting must follow the
// flags set here, not the call made.
long TlsSocket::tlsOutcome(int result, SocketError* error) {
  int reason = SSL_get_error(tls_->session, result);
  wantRead_ = reason == SSL_ERROR_WANT_READ;
  wantWrite_ = reason == SSL_ERROR_WANT_WRITE;
  if (wantRead_ || wantWrite_) return kWouldBlock;
  if (reason == SSL_ERROR_ZERO_RETURN) return kEndOfStream;
  // A failed verification is reported first because its reason says more than the general TLS
  // error; an expired certificate gives code 10, X509_V_ERR_CERT_HAS_EXPIRED.
  long verified = SSL_get_verify_result(tls_->session);
  if (verified != X509_V_OK) {
    ERR_clear_error();
    fail(error, kSslDomain, static_cast<int>(verified), X509_verify_cert_error_string(verified));
  } else if (reason == SSL_ERROR_SYSCALL && errno != 0) {
    ERR_clear_error();
    failWithErrno(error, errno);
  } else if (reason == SSL_ERROR_SYSCALL) {
    ERR_clear_error();
    return kEndOfStream;
  } else {
    fail(error, kSslDomain, kGenericTlsFailure, openSslMessage());
  }
  return kFailed;
}

long TlsSocket::read(uint8_t* buffer, size_t length, SocketError* error) {
  // recv gives 0 for an empty buffer too, which would be taken for the end of the stream.
  if (length == 0) return kWouldBlock;
  if (secured_) {
    // Zeroed so that tlsOutcome does not take a stale errno for the cause: a system-call failure
    // that leaves it at 0 counts as end of stream.
    errno = 0;
    int result = SSL_read(tls_->session, buffer, static_cast<int>(length));
    return result > 0 ? result : tlsOutcome(result, error);
  }
  ssize_t result = ::recv(descriptor_, buffer, length, 0);
  if (result > 0) return result;
  if (result == 0) return kEndOfStream;
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return kWouldBlock;
  failWithErrno(error, errno);
  return kFailed;
}

// A plain socket may take fewer bytes than given, so the caller keeps the rest. After kWouldBlock
// on a secured socket, pass the same bytes again from the same buffer, or OpenSSL refuses the
// retry.
long TlsSocket::write(const uint8_t* bytes, size_t length, SocketError* error) {
  if (length == 0) return kWouldBlock;
  if (secured_) {
    errno = 0;
    int result = SSL_write(tls_->session, bytes, static_cast<int>(length));
    return result > 0 ? result : tlsOutcome(result, error);
  }
  ssize_t result = ::send(descriptor_, bytes, length, MSG_NOSIGNAL);
  if (result >= 0) return result;
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return kWouldBlock;
  failWithErrno(error, errno);
  return kFailed;
}

}  // namespace plat
