// FBHosts: where the Facebook client's outside parties live, read from the client's settings
// ("facebook-rest-url", "facebook-video-url", "facebook-web-url", "facebook-cookie-domain"), or their
// built-in defaults when no settings exist. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/net/URL.h"

namespace FBHosts {

// The REST server's "restserver.php" over http, and over https.
std::string apiURL();
std::string apiSecureURL();
// The video-upload server's "restserver.php".
std::string videoURL();
// The web host's base, ending in "/": the pages are paths under it.
std::string webURL();
// The domain of the web dialogs' test cookie.
std::string cookieDomain();
// Whether the URL has the web host's origin (scheme, host and port of webURL()); false for none.
bool isOnWebHost(const std::optional<ns::URL>& url);

}  // namespace FBHosts
