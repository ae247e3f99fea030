// Which server a URL names: its origin (scheme, host and port), the one answer every part of the client
// gives when it asks whether two URLs lead to the same party. Scheme and host are compared without case,
// a port left out is the scheme's own (80 for http, 443 for https) and a port's leading zeros say
// nothing, so "HTTPS://Host:0443/a" and "https://host/" name one server.
#pragma once

#include <string>

#include "platform/ns/net/URL.h"

namespace ns {

// The origin as text: "scheme://host" in lower case, then ":port" unless the port is the scheme's own
// (an IPv6 host keeps its brackets). "" for a URL without a host. The text is what stored items are
// keyed by, so it never changes for a server however its URL is spelt.
std::string originOf(const URL& url);

// Whether two URLs name the same server: a URL without a host names none, and matches nothing.
bool isSameOrigin(const URL& one, const URL& other);

}  // namespace ns
