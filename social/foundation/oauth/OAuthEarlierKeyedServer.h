// OAuthEarlierKeyedServer: a server as earlier releases named it in the keychain items' server and
// security-domain attributes: the host of its URL as written, followed by ":port" where the URL wrote
// a port (or, before that, the host alone, which every port of the host then shared). The scheme was
// not kept; the client spoke https only. Compared through ns::URLOrigin, so a host in other letter
// case or a port with leading zeros is the same server. Whether an access token is kept under it
// tells a sign-in there from a start pointed at it (every start writes the consumer key's item).
#pragma once

#include <optional>
#include <string>

#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLOrigin.h"

class OAuthEarlierKeyedServer {
 public:
  // The server an attribute's text names ("host", "host:port", a bare IPv6 address), and whether an
  // access token is kept under it.
  explicit OAuthEarlierKeyedServer(const std::string& text, bool holdsToken = true);

  // The origin the text names as an https URL; nothing when it names no host.
  const std::optional<ns::URLOrigin>& origin() const { return origin_; }
  // Whether the text named a port; without one it stands for every port of its host.
  bool namesPort() const { return namesPort_; }
  bool holdsToken() const { return holdsToken_; }
  // Whether it stands for the server of `url` (whatever its scheme): the same host and port, or the
  // same host when it names no port.
  bool standsFor(const ns::URL& url) const;

 private:
  std::optional<ns::URLOrigin> origin_;
  bool namesPort_ = false;
  bool holdsToken_ = true;
};
