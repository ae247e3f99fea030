// Which server a URL names: its origin (scheme, host and port), the one answer every part of the client
// gives when it asks whether two URLs lead to the same party. The scheme is compared without case, the
// host as plat::canonicalHost reads it (however an address or a name is spelt: "127.1", "[0:0::1]",
// "LocalHost.", "%6Cocalhost"), a port left out is the scheme's own (80 for http, 443 for https) and
// a port's leading zeros say nothing, so "HTTPS://Host.:0443/a" and "https://host/" name one server.
// Only a parsed URL with a host makes one: text that is no URL (a port that does not parse among it,
// an unclosed "[", see URL) or names no host that canonicalHost reads names no server, and gives
// nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/net/URL.h"

namespace ns {

class URLOrigin {
 public:
  // The origin of the URL; nothing for a URL without a host.
  static std::optional<URLOrigin> of(const URL& url);
  // The origin of URL text (URL::URLWithString); nothing for text that is no URL or names no host.
  static std::optional<URLOrigin> ofText(std::string_view text);

  // "scheme://host", the scheme in lower case and the host canonical, then ":port" unless the port is
  // the scheme's own (an IPv6 host keeps its brackets). Stored items are keyed by it, so it never
  // changes for a server however its URL is spelt; keys an earlier spelling stored are read through
  // ofText, which gives this.
  const std::string& text() const { return text_; }
  // The canonical host without an IPv6 address's brackets ("::1", "fe80::1%25eth0").
  const std::string& host() const { return host_; }

  bool operator==(const URLOrigin& other) const { return text_ == other.text_; }

 private:
  URLOrigin(std::string text, std::string host) : text_(std::move(text)), host_(std::move(host)) {}

  std::string text_;
  std::string host_;
};

// Whether two URLs name the same server: a URL without a host names none, and matches nothing.
bool isSameOrigin(const URL& one, const URL& other);

}  // namespace ns
