// ns::isSameOrigin: whether two URLs name the same origin (scheme, host and port; scheme and host
// compared in any case, a port left out read as the scheme's own: 80 for http, 443 for https).
// Used to decide whether a document was served by a party the client trusts.
#pragma once

#include "platform/ns/net/URL.h"

namespace ns {

bool isSameOrigin(const URL& one, const URL& other);

}  // namespace ns
