// ns::retryAfterSeconds: how long a reply asks its client to wait before asking again (its
// "Retry-After" field, sent with 429 and 503): whole seconds, or an HTTP date (ns::parseHTTPDate),
// which is that long after `now` (a date gone by asks for no wait). Pure; any thread.
#pragma once

#include <optional>

#include "platform/ns/net/URLResponse.h"
#include "platform/ns/time/Date.h"

namespace ns {

// The wait in seconds (0 or more); nothing when the reply names none it can be read as.
std::optional<double> retryAfterSeconds(const URLResponse& response, Date now);

}  // namespace ns
