// Which server a URL names: its origin (scheme, host and port), the one answer every part of the client
// gives when it asks whether two URLs lead to the same party. Scheme and host are compared without case,
// a port left out is the scheme's own (80 for http, 443 for https) and a port's leading zeros say
// nothing, so "HTTPS://Host:0443/a" and "https://host/" name one server. Only a parsed URL with a host
// makes one: text that is no URL (a port that does not parse among it, see URL) or names no host
// names no server, and gives nothing.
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

  // "scheme://host" in lower case, then ":port" unless the port is the scheme's own (an IPv6 host
  // keeps its brackets). Stored items are keyed by it, so it never changes for a server however its
  // URL is spelt.
  const std::string& text() const { return text_; }
  // The host, in lower case, without an IPv6 literal's brackets.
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
