// Which server a URL names: every spelling of one server gives one origin, and different schemes,
// hosts or ports give different ones.
#include <gtest/gtest.h>

#include "platform/ns/net/URLOrigin.h"

namespace {

ns::URL parsedURL(const char* text) {
  std::optional<ns::URL> parsed = ns::URL::URLWithString(text);
  EXPECT_TRUE(parsed) << text;
  return parsed.value_or(*ns::URL::URLWithString("about:blank"));
}

TEST(NsURLOrigin, EverySpellingOfOneServerGivesOneOrigin) {
  struct Case {
    const char* url;
    const char* origin;
  };
  const Case cases[] = {
      {"https://h/", "https://h"},
      {"https://h", "https://h"},
      {"HTTPS://H/a/b?c#d", "https://h"},
      {"https://h:443/", "https://h"},
      {"https://h:0443/", "https://h"},
      {"https://h:/", "https://h"},
      {"https://user:pw@h/", "https://h"},
      {"https://LOCALHOST:047101/", "https://localhost:47101"},
      {"https://127.0.0.1:47101/x/", "https://127.0.0.1:47101"},
      {"http://h:80/", "http://h"},
      {"http://h:443/", "http://h:443"},
      {"https://h:80/", "https://h:80"},
      {"https://[::1]:8443/", "https://[::1]:8443"},
      {"https://[::1]/", "https://[::1]"},
      {"ftp://h:21/", "ftp://h:21"},
      {"file:///etc/hosts", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ns::originOf(parsedURL(c.url)), c.origin) << c.url;
}

TEST(NsURLOrigin, SameOriginIsSameServer) {
  EXPECT_TRUE(ns::isSameOrigin(parsedURL("https://Host:443/a"), parsedURL("HTTPS://host/b")));
  EXPECT_TRUE(ns::isSameOrigin(parsedURL("https://host:00080/"), parsedURL("https://host:80/")));
  EXPECT_FALSE(ns::isSameOrigin(parsedURL("https://host/"), parsedURL("http://host/")));
  EXPECT_FALSE(ns::isSameOrigin(parsedURL("https://host:8443/"), parsedURL("https://host/")));
  EXPECT_FALSE(ns::isSameOrigin(parsedURL("https://host/"), parsedURL("https://host.example/")));
  EXPECT_FALSE(ns::isSameOrigin(parsedURL("file:///a"), parsedURL("file:///a"))) << "no host names no server";
}

}  // namespace
