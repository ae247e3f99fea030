// gk::LoopbackAddress: the socket address of a port on 127.0.0.1, where loopback matches meet.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>

namespace gk {

inline sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace gk
