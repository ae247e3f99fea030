// The Facebook hosts from the client's settings.
#include "social/foundation/fbclient/FBHosts.h"

#include <optional>

#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLOrigin.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/config.h"

namespace {

// Builds the service addresses from the client's settings at each call and holds no copy itself,
// so a later call reads the settings anew. The origin test parses webURL() the same way, so it
// always compares with the base the pages are loaded from.
constexpr const char* kRestServerPath = "restserver.php";

std::string setting(const char* key, const char* fallback) {
  const ZDSettings* settings = ZDSettings::Instance();
  return settings != nullptr ? settings->getSetting(key).stringValue() : std::string(fallback);
}

}  // namespace

namespace FBHosts {

std::string apiURL() { return setting("facebook-rest-url", ZD_DEFAULT_FACEBOOK_REST_URL) + kRestServerPath; }

std::string apiSecureURL() {
  std::string url = apiURL();
  const std::optional<ns::URL> parsed = ns::URL::URLWithString(url);
  if (parsed && parsed->hasScheme("http")) url.replace(0, 4, "https");
  return url;
}

std::string videoURL() {
  return setting("facebook-video-url", ZD_DEFAULT_FACEBOOK_VIDEO_URL) + kRestServerPath;
}

std::string webURL() { return setting("facebook-web-url", ZD_DEFAULT_FACEBOOK_WEB_URL); }

std::string cookieDomain() { return setting("facebook-cookie-domain", ZD_DEFAULT_FACEBOOK_COOKIE_DOMAIN); }

bool isOnWebHost(const std::optional<ns::URL>& url) {
  const std::optional<ns::URL> web = ns::URL::URLWithString(webURL());
  return url && web && ns::isSameOrigin(*url, *web);
}

}  // namespace FBHosts
