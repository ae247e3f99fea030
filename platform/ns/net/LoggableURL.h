// ns::loggableURL: a URL as it may be written to a log. Signed requests and the pages they load carry
// their secrets in the URL (access token, product key, signature; a login's session in a fragment), so
// every place that logs or prints a URL, a request or a setting that holds one (a server address may
// carry a password) uses this form: the value of each query or fragment parameter whose name speaks
// of a token, key, secret, signature, password, verifier or session becomes "*", and so does the user
// information before a host (after "scheme://", or after the "//" that opens the text), also when an
// unescaped "/", "?" or "#" in its password leaves "user:pass" where host and port would be. Other
// parts stay as written.
#pragma once

#include <string>
#include <string_view>

#include "platform/ns/net/URL.h"

namespace ns {

// Works on any text: a whole URL, a path with a query, or text that is no URL at all.
std::string loggableURL(std::string_view text);
inline std::string loggableURL(const URL& url) { return loggableURL(url.absoluteString()); }

}  // namespace ns
