// Which server a URL names: every spelling of one server gives one origin, and different schemes,
// hosts or ports give different ones; text that names no server gives none.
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
  };
  for (const Case& c : cases) {
    const std::optional<ns::URLOrigin> origin = ns::URLOrigin::of(parsedURL(c.url));
    ASSERT_TRUE(origin) << c.url;
    EXPECT_EQ(origin->text(), c.origin) << c.url;
    EXPECT_EQ(ns::URLOrigin::ofText(c.url), origin) << c.url;
  }
  EXPECT_EQ(ns::URLOrigin::of(parsedURL("https://LOCALHOST:047101/"))->host(), "localhost");
  EXPECT_EQ(ns::URLOrigin::of(parsedURL("https://[::1]:8443/"))->host(), "::1");
}

TEST(NsURLOrigin, TextThatNamesNoServerGivesNone) {
  for (const char* text : {"file:///etc/hosts", "about:blank", "https:///path", "https://h:99999/",
                           "https://h:8o/", "https://h:-1/", "127.0.0.1:8443", "", "not a url"}) {
    EXPECT_EQ(ns::URLOrigin::ofText(text), std::nullopt) << text;
  }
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
