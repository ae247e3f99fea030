// ns::EnvironmentProxy: the proxy a URL's transfer goes through, as the environment names it, read as
// curl reads it: "<scheme>_proxy", then "<SCHEME>_PROXY" (but never HTTP_PROXY, which a web server's
// "Proxy:" header could set), then "all_proxy" and "ALL_PROXY"; "no_proxy" (or "NO_PROXY") lists the
// hosts that go without one: "*" for all, a name for itself and the names below it (a leading or
// trailing dot says nothing), an address or a network of addresses ("10.0.0.0/8", "fd00::/8") for the
// address literals in it. A variable set to "" is not set. Loopback hosts never go through a proxy.
//
// The one decision of it: CurlTransfer hands curl exactly this proxy, or none, and curl looks at the
// environment no more, so that a failure can name the proxy that was used and the variable that named
// it. A transfer keeps its first hop's proxy for the redirects it follows. Reads the environment at
// each call; any thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/net/URL.h"

namespace ns {

struct EnvironmentProxy {
  std::string variable;  // the variable that names it, as spelt ("https_proxy")
  std::string value;     // its value, as curl takes it (a missing scheme is http)
  std::string shown;     // "host:port", with no user or password: what a player or the log is told

  // The proxy for the URL; nothing when none applies (none named, the host exempt, a loopback host).
  static std::optional<EnvironmentProxy> forURL(const URL& url);
  // Whether the host is exempt from a proxy by the list (no_proxy's syntax, above).
  static bool isExempt(const std::string& host, const std::string& noProxy);
  // True for "localhost" and for address literals of the loopback network (127.0.0.0/8, ::1), which
  // never go through a proxy; a host name is never taken for an address.
  static bool isLoopbackHost(const std::string& host);
};

}  // namespace ns
