// plat::hasRouteTo and plat::hasNetworkRoute: whether the kernel has a route to an address, and
// whether the machine has a route beyond itself at all. Both ask with a UDP connect, which only
// looks the route up: no packet is sent. Thread-safe.
#pragma once

#include <sys/socket.h>

namespace plat {

// A route to the address (an IPv4 or IPv6 socket address of that length).
bool hasRouteTo(const sockaddr_storage& address, socklen_t length);

// A route to an address outside the machine (the documentation ranges 192.0.2.0/24 and 2001:db8::/32
// stand for any): false means the machine is offline, so a name that did not resolve says nothing
// about the name.
bool hasNetworkRoute();

}  // namespace plat
