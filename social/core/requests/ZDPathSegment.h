// ZDPathSegment: makes an outside value (an id or name from a reply, a push or a caller) safe to put
// into a request path as exactly one segment. Without it "../x?y" would climb out of the path and
// start a query of its own, and the signed call would go somewhere else. ZDPathLacksASegment finds
// the path an empty id was formatted into, which would ask the server for something else.
#pragma once

#include <string>
#include <string_view>

// The value with every byte but letters, digits, "-", "_", "." and "~" percent-escaped (UTF-8
// bytes one by one); a value made only of dots has its dots escaped too, so it is never "." or
// "..". The local player's aliases "@me" and "me" are paths' own words and stay as they are.
std::string ZDPathSegment(std::string_view value);

// True when the path (up to any query) has a segment that is empty, or nothing but an extension, as
// an empty id leaves one between two words ("client_applications//forums.xml", "users//") or before
// an extension ("leaderboards/.xml"). A "/" at the very start or end is the path's own.
bool ZDPathLacksASegment(std::string_view path);
