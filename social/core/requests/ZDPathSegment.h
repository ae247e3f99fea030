// ZDPathSegment: makes an outside value (an id or name from a reply, a push or a caller) safe to put
// into a request path as exactly one segment. Without it "../x?y" would climb out of the path and
// start a query of its own, and the signed call would go somewhere else.
#pragma once

#include <string>
#include <string_view>

// The value with every byte but letters, digits, "-", "_", "." and "~" percent-escaped (UTF-8
// bytes one by one); a value made only of dots has its dots escaped too, so it is never "." or
// "..". The local player's aliases "@me" and "me" are paths' own words and stay as they are.
std::string ZDPathSegment(std::string_view value);
