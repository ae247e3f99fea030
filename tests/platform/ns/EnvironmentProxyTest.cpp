// The proxy the environment names for a URL, read as curl reads it: which variable, in which order,
// what no_proxy exempts (names and the names below them, addresses and networks of them), which hosts
// count as loopback (never proxied), and the proxy as a player is told it (no user or password).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/net/EnvironmentProxy.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

constexpr const char* kVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                      "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

TEST(NsEnvironmentProxy, TheVariablesAreReadInCurlsOrderAndNoProxyExempts) {
  struct Case {
    const char* url;
    std::vector<std::pair<const char*, const char*>> set;
    std::optional<std::string> variable;  // nothing: no proxy
    std::string shown;
  };
  const Case cases[] = {
      {"https://kicks.test/", {}, std::nullopt, ""},
      {"https://kicks.test/",
       {{"https_proxy", "http://p:3128"}, {"HTTPS_PROXY", "q:1"}},
       "https_proxy",
       "p:3128"},
      {"https://kicks.test/", {{"HTTPS_PROXY", "q:1"}, {"all_proxy", "a:2"}}, "HTTPS_PROXY", "q:1"},
      // HTTP_PROXY in capitals is never read: a web server's "Proxy:" header can set it.
      {"http://kicks.test/", {{"HTTP_PROXY", "q:1"}}, std::nullopt, ""},
      {"http://kicks.test/", {{"HTTP_PROXY", "q:1"}, {"ALL_PROXY", "a:2"}}, "ALL_PROXY", "a:2"},
      {"HTTPS://kicks.test/", {{"http_proxy", "h:1"}, {"all_proxy", "a:2"}}, "all_proxy", "a:2"},
      {"https://kicks.test/", {{"https_proxy", ""}, {"all_proxy", "a:2"}}, "all_proxy", "a:2"},
      // Shown without a scheme, user or password; a port left out is curl's.
      {"https://kicks.test/",
       {{"https_proxy", "http://user:secret@proxy.test"}},
       "https_proxy",
       "proxy.test:1080"},
      {"https://kicks.test/", {{"https_proxy", "https://proxy.test/"}}, "https_proxy", "proxy.test:443"},
      {"https://kicks.test/", {{"https_proxy", "socks5h://[fd00::1]:9050"}}, "https_proxy", "[fd00::1]:9050"},
      {"https://api.kicks.test/",
       {{"https_proxy", "p:1"}, {"no_proxy", "other.test, .kicks.test"}},
       std::nullopt,
       ""},
      {"https://kicks.test./", {{"https_proxy", "p:1"}, {"NO_PROXY", "kicks.test"}}, std::nullopt, ""},
      {"https://notkicks.test/", {{"https_proxy", "p:1"}, {"no_proxy", "kicks.test"}}, "https_proxy", "p:1"},
      {"https://kicks.test/", {{"https_proxy", "p:1"}, {"no_proxy", "*"}}, std::nullopt, ""},
      // no_proxy wins over NO_PROXY, even when it exempts nothing.
      {"https://kicks.test/",
       {{"https_proxy", "p:1"}, {"no_proxy", "x.test"}, {"NO_PROXY", "*"}},
       "https_proxy",
       "p:1"},
      {"https://10.2.3.4/", {{"https_proxy", "p:1"}, {"no_proxy", "10.0.0.0/8"}}, std::nullopt, ""},
      {"https://11.2.3.4/", {{"https_proxy", "p:1"}, {"no_proxy", "10.0.0.0/8"}}, "https_proxy", "p:1"},
      {"https://10.2.3.4/", {{"https_proxy", "p:1"}, {"no_proxy", "10.2.3.4"}}, std::nullopt, ""},
      {"https://[fd00::5]/", {{"https_proxy", "p:1"}, {"no_proxy", "fd00::/8"}}, std::nullopt, ""},
      {"https://[fe80::5]/", {{"https_proxy", "p:1"}, {"no_proxy", "fd00::/8"}}, "https_proxy", "p:1"},
      // Loopback goes without one, whatever is named.
      {"https://127.0.0.1:8443/", {{"https_proxy", "p:1"}}, std::nullopt, ""},
      {"https://localhost/", {{"all_proxy", "p:1"}}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<test_support::ScopedEnvironment>> environment;
    for (const char* name : kVariables)
      environment.push_back(std::make_unique<test_support::ScopedEnvironment>(name, nullptr));
    for (const auto& [name, value] : c.set)
      environment.push_back(std::make_unique<test_support::ScopedEnvironment>(name, value));
    const std::optional<ns::URL> url = ns::URL::URLWithString(c.url);
    ASSERT_TRUE(url) << c.url;
    const std::optional<ns::EnvironmentProxy> proxy = ns::EnvironmentProxy::forURL(*url);
    EXPECT_EQ(proxy ? std::optional<std::string>(proxy->variable) : std::nullopt, c.variable) << c.url;
    if (proxy) {
      EXPECT_EQ(proxy->shown, c.shown) << c.url;
      EXPECT_EQ(proxy->value, std::string(std::getenv(proxy->variable.c_str()))) << "curl is given the value";
    }
  }
}

TEST(NsEnvironmentProxy, OnlyLocalhostAndLoopbackLiteralsAreLoopbackHosts) {
  struct Case {
    const char* host;
    bool loopback;
  };
  const Case cases[] = {
      {"localhost", true},
      {"LocalHost", true},
      {"127.0.0.1", true},
      {"127.255.0.9", true},
      {"::1", true},
      {"0:0:0:0:0:0:0:1", true},
      {"127.1", true},
      {"0x7f.1", true},
      {"localhost.", true},
      {"%6Cocalhost", true},
      {"127.example.com", false},
      {"127.0.0.1.example", false},
      {"127.0.0.1x", false},
      {"128.0.0.1", false},
      {"::2", false},
      {"localhost.example", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ns::EnvironmentProxy::isLoopbackHost(c.host), c.loopback) << c.host;
}

}  // namespace
