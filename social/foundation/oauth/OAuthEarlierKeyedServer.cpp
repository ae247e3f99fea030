// A server as earlier keychain items named it.
#include "social/foundation/oauth/OAuthEarlierKeyedServer.h"

#include <algorithm>
#include <optional>

#include "platform/ns/net/URLOrigin.h"

namespace {

// The origin of "https://<authority>/"; "" when that is no URL with a host.
std::string httpsOrigin(const std::string& authority) {
  const std::optional<ns::URL> url = ns::URL::URLWithString("https://" + authority + "/");
  return url ? ns::originOf(*url) : std::string();
}

// An IPv6 address goes in brackets before a port can follow it.
std::string hostPart(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

OAuthEarlierKeyedServer::OAuthEarlierKeyedServer(const std::string& text)
    // Two colons or more make an IPv6 address: its port was never written after it unbracketed.
    : namesPort_(std::count(text.begin(), text.end(), ':') == 1) {
  origin_ = httpsOrigin(namesPort_ ? text : hostPart(text));
}

bool OAuthEarlierKeyedServer::standsFor(const ns::URL& url) const {
  if (origin_.empty()) return false;
  const std::string host = hostPart(url.host());
  const std::optional<int> port = url.port();
  if (namesPort_) return origin_ == httpsOrigin(port ? host + ":" + std::to_string(*port) : host);
  return origin_ == httpsOrigin(host);
}
