// ZDSignedWebRequest: a server page as a web view loads it: the provider's signed GET of a path
// relative to "server-url", never sent by the provider itself. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/net/URLRequest.h"
#include "social/foundation/oauth/URLRequestParameter.h"

// The signed request; nothing (logged) while the client has no provider.
std::optional<ns::URLRequest> ZDSignedWebRequest(const std::string& path,
                                                 const std::optional<URLRequestParameters>& parameters);
