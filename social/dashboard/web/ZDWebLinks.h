// ZDWebLinks: reading the links by which server pages call native pages ("zuraduzav" links), and
// writing values into page script and markup. A web page's link is "zuraduzav:" followed by an action
// and, after one "?", its arguments joined by "&"; a web navigation's link is
// "zuraduzav://action/<name>" or "zuraduzav://controller/<page>" with a query of options
// ("key=value" joined by "&"). Only a document that the service served (the origin of the
// "server-url" setting, judged on the address that served it, after redirects) may use them, or
// have a link to the OAuth-redirect host loaded signed; a redirect's link comes from the address
// that answered with the redirect. The hosts of the store's links, of
// affiliate links and of OAuth redirects are the settings "store-link-host", "affiliate-link-host" and
// "oauth-redirect-host"; an empty or absent one matches nothing. Main thread (settings are read).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/net/URL.h"

namespace ZDWebLinks {

inline constexpr const char* kScheme = "zuraduzav";
inline constexpr const char* kStoreHostSetting = "store-link-host";
inline constexpr const char* kAffiliateHostSetting = "affiliate-link-host";
inline constexpr const char* kOAuthRedirectHostSetting = "oauth-redirect-host";

using LinkArguments = std::optional<std::vector<std::string>>;

struct PageLink {
  std::string action;
  // The text after "?" split at "&"; nothing when the link has no "?".
  LinkArguments arguments;
};

// Whether the URL has the "zuraduzav" scheme (in any case).
bool isZuraDuzavLink(const ns::URL& url);
// A web page's link: everything after the scheme's colon, split at "?"; nothing when it holds more
// than one "?".
std::optional<PageLink> readPageLink(const ns::URL& url);
// The options of a web navigation's link: nothing without a query; otherwise every "%20" of the query
// becomes a space (no other escape is decoded), pieces split at "&" are split at "=" into key and
// value (a piece without "=" gets an empty value; a later key wins).
std::optional<ns::Dictionary> optionsForAction(const ns::URL& url);

// Whether the page shown came from the service: the same scheme, host and port as "server-url".
bool isFromService(const std::optional<ns::URL>& page);
// Whether a "zuraduzav" link, or a link to the OAuth-redirect host, may act: only when the document
// it comes from (the web view's requestingDocumentURL) was served by the service (a refused link is
// logged, masked).
bool mayAct(const ns::URL& link, const std::optional<ns::URL>& document);
// Whether the URL's host is the one the setting names, however either is spelt (ns::URLOrigin's
// reading of a host); an empty or absent setting matches nothing.
bool hasHostOfSetting(const ns::URL& url, const char* settingKey);

// The text escaped to stand between the quotes of a page-script string literal.
std::string scriptStringLiteral(std::string_view text);
// The text escaped to stand as text in HTML.
std::string htmlEscaped(std::string_view text);

}  // namespace ZDWebLinks
