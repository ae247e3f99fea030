// Test support: a loopback port held and refusing, for a connect that must meet a refusal at one
// address while a peer listens on the same port at the other (127.0.0.1 beside ::1, or the reverse).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace test_support {

// A socket bound to the port at an address literal and never listening: while it stands, no one else
// takes the port there and a connect to it is refused.
class RefusingPort {
 public:
  RefusingPort(const std::string& address, uint16_t port) {
    sockaddr_in6 six{};
    sockaddr_in four{};
    const bool isSix = ::inet_pton(AF_INET6, address.c_str(), &six.sin6_addr) == 1;
    six.sin6_family = AF_INET6;
    six.sin6_port = htons(port);
    four.sin_family = AF_INET;
    four.sin_port = htons(port);
    ::inet_pton(AF_INET, address.c_str(), &four.sin_addr);
    descriptor_ = ::socket(isSix ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bound_ = descriptor_ >= 0 &&
             (isSix ? ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&six), sizeof six)
                    : ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&four), sizeof four)) == 0;
  }
  ~RefusingPort() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  // Whether the port was free there and is now held.
  bool bound() const { return bound_; }

 private:
  int descriptor_ = -1;
  bool bound_ = false;
};

}  // namespace test_support
