// ns::parseHTTPDate: the one reading of a date an HTTP header carries (a cookie's "Expires", a reply's
// "Retry-After"), in each of the three forms servers send: "Sun, 06 Nov 1994 08:49:37 GMT", the old
// "Sunday, 06-Nov-94 08:49:37 GMT" (two-digit years 70 to 99 are 19xx, the rest 20xx) and C's
// "Sun Nov  6 08:49:37 1994"; "GMT" or "UTC" may follow. Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ns/time/Date.h"

namespace ns {

// The date; nothing when the text is none of the forms.
std::optional<Date> parseHTTPDate(std::string_view text);

}  // namespace ns
