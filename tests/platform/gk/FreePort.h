// A 127.0.0.1 port nothing listens on right now, for tests that run in parallel.
#pragma once

#include <sys/socket.h>

#include "platform/gk/LoopbackAddress.h"
#include "platform/gk/UniqueDescriptor.h"

namespace gk_test {

inline int FreePort() {
  gk::UniqueDescriptor probe(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address = gk::LoopbackAddress(0);
  socklen_t length = sizeof address;
  if (::bind(probe.get(), reinterpret_cast<sockaddr*>(&address), length) != 0) return -1;
  ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

}  // namespace gk_test
