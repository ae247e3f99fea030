// A server as earlier keychain items named it.
#include "social/foundation/oauth/OAuthEarlierKeyedServer.h"

#include <algorithm>

namespace {

// The origin of "https://<authority>/".
std::optional<ns::URLOrigin> httpsOrigin(const std::string& authority) {
  return ns::URLOrigin::ofText("https://" + authority + "/");
}

// An IPv6 address goes in brackets before a port can follow it.
std::string hostPart(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

OAuthEarlierKeyedServer::OAuthEarlierKeyedServer(const std::string& text, bool holdsToken)
    // Two colons or more make an IPv6 address: its port was never written after it unbracketed.
    : namesPort_(std::count(text.begin(), text.end(), ':') == 1), holdsToken_(holdsToken) {
  origin_ = httpsOrigin(namesPort_ ? text : hostPart(text));
}

bool OAuthEarlierKeyedServer::standsFor(const ns::URL& url) const {
  if (!origin_) return false;
  if (!namesPort_) {
    const std::optional<ns::URLOrigin> server = ns::URLOrigin::of(url);
    return server && server->host() == origin_->host();
  }
  const std::optional<int> port = url.port();
  const std::string host = hostPart(url.host());
  return origin_ == httpsOrigin(port ? host + ":" + std::to_string(*port) : host);
}
