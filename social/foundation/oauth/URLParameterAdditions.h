// URLParameterAdditions: the URL operations of the OAuth signer: the URL's text in a signature base
// string, the URL's text with a path, the cookie-style domain match, and adding parameters to a URL's
// query.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/net/URL.h"
#include "social/foundation/oauth/URLRequestParameter.h"

namespace URLParameterAdditions {

// The absolute string; followed by "/" when the URL has neither path nor query ("https://host" is
// sent as "https://host/").
std::string absoluteNormalizedString(const ns::URL& url);

// The URL as a signature base string holds it: its origin (ns::URLOrigin: scheme and host in lower
// case, the scheme's default port left out, so every spelling of one server signs alike), then its
// path ("/" when it has none). No query (its parameters belong with the signed parameters), no user
// information, no fragment.
std::string signatureBaseStringURI(const ns::URL& url);

// When the host is an IP address: true when it equals domain. Otherwise, for a domain shorter than
// the host: true when the domain's first occurrence in the host ends at the host's end; for a domain
// exactly one character longer: true when the domain without its first character equals the host,
// ignoring case. False in every other case, an equal host included.
bool domainMatches(const ns::URL& url, std::string_view domain);

// The URL with the given parameters after its existing query parameters (re-encoded), written behind
// the part of the absolute string before "?"; nothing when the result is not a URL.
std::optional<ns::URL> urlByAddingParameters(const ns::URL& url, const URLRequestParameters& parameters);

// With a query: the part before "?" and the given entries merged with the existing query's, the
// existing values winning on equal names. Without one: the entries as the query, or the URL itself
// when there are none. Nothing when the result is not a URL.
std::optional<ns::URL> urlByAddingParameterDictionary(const ns::URL& url, const ns::Dictionary& entries);

}  // namespace URLParameterAdditions
