// A module a test puts before a process with LD_PRELOAD: it ends the process when its main thread (the
// game's, the one that draws) makes a call that waits on the world outside the process, naming the
// call on the standard error with the stack that made it, and then aborting. Such calls are: a name
// look-up (getaddrinfo, getnameinfo, gethostbyname*) of anything but an address literal; a connect,
// accept, read or write on a blocking IPv4 or IPv6 stream socket; and a poll or select without a
// bound. Other threads, non-blocking sockets, datagram sockets (a UDP connect only looks a route up),
// local sockets and files pass through untouched. Built without the sanitizers, so that it loads into
// any build of the game.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The kernel gives the first thread of a process an id equal to the process id, so equality picks
// out that thread alone. The test needs no set-up and holds before main runs. After a fork the
// child's single thread meets it too, whichever thread forked.
bool onMainThread() { return syscall(SYS_gettid) == getpid(); }

// The C library's own function of that name.
template <typename Function>
Function next(const char* name) {
  // RTLD_NEXT searches only the modules loaded after this one. A plain look-up would find the
  // function defined below, which would then call itself without end.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Never returns, so a caller's real function is not reached once its check has failed. The format
// and its arguments follow printf's rules and name the call that was about to wait.
[[noreturn]] void waitsOnTheMainThread(const char* format, ...) {
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  // The prefix takes 32 of the 512 bytes, which leaves 480 for the call's text and its terminator.
  int length = std::snprintf(line, sizeof line, "main thread waits on the world: ");
  length += std::vsnprintf(line + length, sizeof line - static_cast<size_t>(length), format, arguments);
  va_end(arguments);
  // vsnprintf returns the length the text would have had, so a long host name can push the sum
  // past the buffer. A sum of 600 becomes 510: the line break goes to index 510 and 511 bytes are
  // written. A sum of 60 stays, and the break replaces the terminator, which a write by length
  // does not need.
  length = length < static_cast<int>(sizeof line) - 1 ? length : static_cast<int>(sizeof line) - 2;
  line[length++] = '\n';
  [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, line, static_cast<size_t>(length));
  void* frames[64];
  // Writes the frames straight to the descriptor, where backtrace_symbols would allocate its
  // result: the call being reported may come from anywhere in the program.
  backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
  std::abort();
}

bool isAddressLiteral(const char* node) {
  unsigned char address[sizeof(in6_addr)];
  return node == nullptr || inet_pton(AF_INET, node, address) == 1 || inet_pton(AF_INET6, node, address) == 1;
}

// A socket whose calls can wait on another machine: an IPv4 or IPv6 stream socket in blocking mode.
bool isBlockingNetworkStream(int descriptor) {
  int type = 0;
  socklen_t length = sizeof type;
  // getsockopt fails on a descriptor that is not a socket, so files, pipes and terminals leave
  // here, as do datagram sockets.
  if (getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) return false;
  sockaddr_storage address{};
  length = sizeof address;
  if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  // The family of the socket's own address tells network streams from local ones, which have the
  // same type.
  if (address.ss_family != AF_INET && address.ss_family != AF_INET6) return false;
  // The mode is read afresh at each call, so a socket switched by fcntl is judged by its present
  // state.
  const int flags = fcntl(descriptor, F_GETFL);
  return flags >= 0 && (flags & O_NONBLOCK) == 0;
}

// MSG_DONTWAIT makes a single call non-blocking even on a blocking socket, so it passes. Calls
// without such flags leave the default 0. The thread is tested first, which spares other threads
// the socket queries.
void checkSocketCall(const char* call, int descriptor, int flags = 0) {
  if (onMainThread() && (flags & MSG_DONTWAIT) == 0 && isBlockingNetworkStream(descriptor))
    waitsOnTheMainThread("%s on the blocking socket %d", call, descriptor);
}

}  // namespace

extern "C" {

int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) {
  // With AI_NUMERICHOST the library rejects a name instead of looking it up, so even a non-literal
  // node cannot wait.
  const bool numeric = hints != nullptr && (hints->ai_flags & AI_NUMERICHOST) != 0;
  if (onMainThread() && !numeric && !isAddressLiteral(node))
    waitsOnTheMainThread("getaddrinfo(\"%s\")", node);
  // Found once, at the first call that gets this far, and kept; the language makes this
  // initialisation safe between threads. The function type must match the real signature, as dlsym
  // checks nothing.
  static const auto real =
      next<int (*)(const char*, const char*, const addrinfo*, addrinfo**)>("getaddrinfo");
  return real(node, service, hints, found);
}

int getnameinfo(const sockaddr* address, socklen_t length, char* host, socklen_t hostLength, char* service,
                socklen_t serviceLength, int flags) {
  // A null host asks for the service alone, and NI_NUMERICHOST for the address in digits; neither
  // needs a reverse look-up.
  if (onMainThread() && host != nullptr && (flags & NI_NUMERICHOST) == 0)
    waitsOnTheMainThread("getnameinfo without NI_NUMERICHOST");
  static const auto real =
      next<int (*)(const sockaddr*, socklen_t, char*, socklen_t, char*, socklen_t, int)>("getnameinfo");
  return real(address, length, host, hostLength, service, serviceLength, flags);
}

hostent* gethostbyname(const char* name) {
  if (onMainThread() && !isAddressLiteral(name)) waitsOnTheMainThread("gethostbyname(\"%s\")", name);
  static const auto real = next<hostent* (*)(const char*)>("gethostbyname");
  return real(name);
}

hostent* gethostbyname2(const char* name, int family) {
  if (onMainThread() && !isAddressLiteral(name)) waitsOnTheMainThread("gethostbyname2(\"%s\")", name);
  static const auto real = next<hostent* (*)(const char*, int)>("gethostbyname2");
  return real(name, family);
}

int gethostbyname_r(const char* name, hostent* entry, char* buffer, size_t length, hostent** result,
                    int* error) {
  if (onMainThread() && !isAddressLiteral(name)) waitsOnTheMainThread("gethostbyname_r(\"%s\")", name);
  static const auto real =
      next<int (*)(const char*, hostent*, char*, size_t, hostent**, int*)>("gethostbyname_r");
  return real(name, entry, buffer, length, result, error);
}

int gethostbyname2_r(const char* name, int family, hostent* entry, char* buffer, size_t length,
                     hostent** result, int* error) {
  if (onMainThread() && !isAddressLiteral(name)) waitsOnTheMainThread("gethostbyname2_r(\"%s\")", name);
  static const auto real =
      next<int (*)(const char*, int, hostent*, char*, size_t, hostent**, int*)>("gethostbyname2_r");
  return real(name, family, entry, buffer, length, result, error);
}

int connect(int descriptor, const sockaddr* address, socklen_t length) {
  // The socket is not bound yet: its family is the address's.
  if (onMainThread() && address != nullptr &&
      (address->sa_family == AF_INET || address->sa_family == AF_INET6)) {
    int type = 0;
    socklen_t typeLength = sizeof type;
    const int flags = fcntl(descriptor, F_GETFL);
    // The same type and mode test as for the other socket calls, with the family taken from the
    // address. A non-blocking connect passes, since it returns while the connection is still being
    // made.
    if (getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 && type == SOCK_STREAM &&
        flags >= 0 && (flags & O_NONBLOCK) == 0)
      waitsOnTheMainThread("connect on the blocking socket %d", descriptor);
  }
  static const auto real = next<int (*)(int, const sockaddr*, socklen_t)>("connect");
  return real(descriptor, address, length);
}

int accept(int descriptor, sockaddr* address, socklen_t* length) {
  // The descriptor is the listening socket: in blocking mode, accept waits until some peer
  // connects.
  checkSocketCall("accept", descriptor);
  static const auto real = next<int (*)(int, sockaddr*, socklen_t*)>("accept");
  return real(descriptor, address, length);
}

int accept4(int descriptor, sockaddr* address, socklen_t* length, int flags) {
  // The flags are left out of the check because they set up the accepted socket. SOCK_NONBLOCK
  // here does not keep the call itself from waiting on a blocking listener.
  checkSocketCall("accept4", descriptor);
  static const auto real = next<int (*)(int, sockaddr*, socklen_t*, int)>("accept4");
  return real(descriptor, address, length, flags);
}

ssize_t read(int descriptor, void* buffer, size_t count) {
  // Runs for reads of every kind of descriptor; off the main thread it costs just the thread test.
  checkSocketCall("read", descriptor);
  static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
  return real(descriptor, buffer, count);
}

ssize_t write(int descriptor, const void* bytes, size_t count) {
  // A write to a stream waits when the send buffer is full, until the peer takes some of the data.
  checkSocketCall("write", descriptor);
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  return real(descriptor, bytes, count);
}

ssize_t recv(int descriptor, void* buffer, size_t count, int flags) {
  checkSocketCall("recv", descriptor, flags);
  static const auto real = next<ssize_t (*)(int, void*, size_t, int)>("recv");
  return real(descriptor, buffer, count, flags);
}

ssize_t recvfrom(int descriptor, void* buffer, size_t count, int flags, sockaddr* from, socklen_t* length) {
  checkSocketCall("recvfrom", descriptor, flags);
  static const auto real = next<ssize_t (*)(int, void*, size_t, int, sockaddr*, socklen_t*)>("recvfrom");
  return real(descriptor, buffer, count, flags, from, length);
}

ssize_t recvmsg(int descriptor, msghdr* message, int flags) {
  checkSocketCall("recvmsg", descriptor, flags);
  static const auto real = next<ssize_t (*)(int, msghdr*, int)>("recvmsg");
  return real(descriptor, message, flags);
}

ssize_t send(int descriptor, const void* bytes, size_t count, int flags) {
  checkSocketCall("send", descriptor, flags);
  static const auto real = next<ssize_t (*)(int, const void*, size_t, int)>("send");
  return real(descriptor, bytes, count, flags);
}

ssize_t sendto(int descriptor, const void* bytes, size_t count, int flags, const sockaddr* to,
               socklen_t length) {
  checkSocketCall("sendto", descriptor, flags);
  static const auto real =
      next<ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t)>("sendto");
  return real(descriptor, bytes, count, flags, to, length);
}

ssize_t sendmsg(int descriptor, const msghdr* message, int flags) {
  checkSocketCall("sendmsg", descriptor, flags);
  static const auto real = next<ssize_t (*)(int, const msghdr*, int)>("sendmsg");
  return real(descriptor, message, flags);
}

int poll(pollfd* descriptors, nfds_t count, int timeout) {
  // A negative timeout waits for ever and ends the process; 0 returns at once and 5000 waits at
  // most five seconds, so both pass. The descriptors are not looked at: an endless poll of a local
  // pipe is caught as well.
  if (onMainThread() && timeout < 0) waitsOnTheMainThread("poll without a bound");
  static const auto real = next<int (*)(pollfd*, nfds_t, int)>("poll");
  return real(descriptors, count, timeout);
}

int ppoll(pollfd* descriptors, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  // Here the endless wait is a null pointer, not a negative number; a timespec of zero returns at
  // once.
  if (onMainThread() && timeout == nullptr) waitsOnTheMainThread("ppoll without a bound");
  static const auto real = next<int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*)>("ppoll");
  return real(descriptors, count, timeout, mask);
}

int select(int count, fd_set* readable, fd_set* writable, fd_set* failed, timeval* timeout) {
  // A null timeout waits without end, while a zeroed timeval only looks at the sets and returns.
  if (onMainThread() && timeout == nullptr) waitsOnTheMainThread("select without a bound");
  static const auto real = next<int (*)(int, fd_set*, fd_set*, fd_set*, timeval*)>("select");
  return real(count, readable, writable, failed, timeout);
}

int epoll_wait(int descriptor, epoll_event* events, int count, int timeout) {
  if (onMainThread() && timeout < 0) waitsOnTheMainThread("epoll_wait without a bound");
  static const auto real = next<int (*)(int, epoll_event*, int, int)>("epoll_wait");
  return real(descriptor, events, count, timeout);
}

}  // extern "C"
