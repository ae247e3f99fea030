// URLEscapingAdditions: the OAuth percent-escaping of text and URLs, and the IP-address test of host
// names.
#pragma once

#include <string>
#include <string_view>

#include "platform/ns/net/URL.h"

namespace URLEscapingAdditions {

// The text's UTF-8 bytes with every byte other than an ASCII letter, a digit, "-", ".", "_" and "~"
// written as "%" and two upper-case hexadecimal digits (RFC 3986 unreserved characters stay).
std::string stringByAddingURIPercentEscapes(std::string_view text);
// The same escaping of the URL's absolute string.
std::string stringByAddingURIPercentEscapes(const ns::URL& url);

// True when the text is four parts joined by ".", each only the digits 0 to 9 and at most 254.
bool isIPAddress(std::string_view text);

}  // namespace URLEscapingAdditions
