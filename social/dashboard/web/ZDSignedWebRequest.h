// ZDSignedWebRequest: a server page as a web view loads it: the provider's signed GET of a path
// under "server-url", never sent by the provider itself. Main thread.
//
// The path may come from outside (an OAuth redirect's link, a page the server names), and the
// signed request carries the access token, the product key and the signature: so it is read only
// as a path on the service's host. A leading "//" (which would name another host), a ":" in the
// first segment of a relative path (which would read as a scheme), and "?" and "#" are escaped
// before the path is resolved against "server-url".
#pragma once

#include <optional>
#include <string>

#include "platform/ns/net/URLRequest.h"
#include "social/foundation/oauth/URLRequestParameter.h"

// The signed request; nothing (logged) while the client has no provider.
std::optional<ns::URLRequest> ZDSignedWebRequest(const std::string& path,
                                                 const std::optional<URLRequestParameters>& parameters);
