// Which server a URL names: every spelling of one server gives one origin (its host as the URL
// standard reads it), and different schemes, hosts or ports give different ones; text that names no
// server gives none.
#include <gtest/gtest.h>

#include "platform/ns/net/URLOrigin.h"

namespace {

// A text that does not parse records a failure without ending the test, and about:blank is
// returned so the caller still gets a usable URL. The fallback is parsed on each call, even when
// the text is fine, so about:blank must itself stay a valid URL. Having no server, it leads to an
// empty origin.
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
  // Only the scheme's own port drops out: 443 goes from https but stays on http, and ftp keeps its
  // 21. Numeric IPv4 hosts all reduce to four decimal bytes: 2130706433 is 127 * 16777216 + 1,
  // 0177 is octal for 127, and in 127.1 the last part fills the remaining three bytes. For IPv6
  // the longest run of zero groups becomes "::", the first run when two tie, and a single zero
  // group stays written out.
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
      // A host as the URL standard reads it, a name's final dot dropped.
      {"https://localhost./", "https://localhost"},
      {"https://LocalHost.:47101/", "https://localhost:47101"},
      {"https://%6Cocalhost:47101/", "https://localhost:47101"},
      {"https://127.1:47101/", "https://127.0.0.1:47101"},
      {"https://0x7f.0.0.1/", "https://127.0.0.1"},
      {"https://0177.0.0.01/", "https://127.0.0.1"},
      {"https://2130706433/", "https://127.0.0.1"},
      {"https://127.0.0.1./", "https://127.0.0.1"},
      {"https://%31%32%37.0.0.1/", "https://127.0.0.1"},
      {"https://[0:0::1]:8443/", "https://[::1]:8443"},
      {"https://[::0001]/", "https://[::1]"},
      {"https://[0:0:0:0:0:0:0:1]/", "https://[::1]"},
      {"https://[::FFFF:127.0.0.1]/", "https://[::ffff:7f00:1]"},
      {"https://[2001:DB8:0:0:1:0:0:1]/", "https://[2001:db8::1:0:0:1]"},
      {"https://[1:0:2:3:4:5:6:7]/", "https://[1:0:2:3:4:5:6:7]"},
      {"https://[1:0:0:0:0:0:0:0]/", "https://[1::]"},
      // An interface name is case-sensitive: the zone stays as written.
      {"https://[FE80::0001%25Eth0]/", "https://[fe80::1%25Eth0]"},
  };
  for (const Case& c : cases) {
    const std::optional<ns::URLOrigin> origin = ns::URLOrigin::of(parsedURL(c.url));
    // Stops the test at the first row without an origin, since the next line dereferences it.
    ASSERT_TRUE(origin) << c.url;
    EXPECT_EQ(origin->text(), c.origin) << c.url;
    // Raw text and an already parsed URL must lead to the same origin, so callers may use either
    // entry point.
    EXPECT_EQ(ns::URLOrigin::ofText(c.url), origin) << c.url;
  }
  EXPECT_EQ(ns::URLOrigin::of(parsedURL("https://LOCALHOST:047101/"))->host(), "localhost");
  // host() leaves off the brackets that text() puts around an IPv6 address. A zone stays in it,
  // still percent-encoded, as the next check shows.
  EXPECT_EQ(ns::URLOrigin::of(parsedURL("https://[::1]:8443/"))->host(), "::1");
  EXPECT_EQ(ns::URLOrigin::of(parsedURL("https://[0:0::1%25lo]/"))->host(), "::1%25lo");
  EXPECT_EQ(ns::URLOrigin::of(parsedURL("https://LocalHost./"))->host(), "localhost");
}

// Goes through ofText rather than parsedURL, because many of these texts are not URLs at all and
// the helper would report each one as a failure.
TEST(NsURLOrigin, TextThatNamesNoServerGivesNone) {
  for (const char* text :
       {"file:///etc/hosts", "about:blank", "https:///path", "https://h:99999/", "https://h:8o/",
        "https://h:-1/", "127.0.0.1:8443", "", "not a url",
        // An unclosed bracket is no IPv6 address, and no host the URL standard reads is no server.
        "https://[::1", "https://[::1/", "https://[::1:8443/", "https://[::1::2]/",
        "https://[1:2:3:4:5:6:7:8:9]/", "https://[fe80::1%25]/", "https://256.0.0.1/", "https://1.2.3.4.5/",
        "https://0x100000000/", "https://09/", "https://a%2Fb/", "https://%C3%A9/", "https://h]/",
        "https://./"}) {
    EXPECT_EQ(ns::URLOrigin::ofText(text), std::nullopt) << text;
  }
}

TEST(NsURLOrigin, SameOriginIsSameServer) {
  EXPECT_TRUE(ns::isSameOrigin(parsedURL("https://Host:443/a"), parsedURL("HTTPS://host/b")));
  // Port 80 is not the default of https, so both sides keep it and only the leading zeros differ.
  EXPECT_TRUE(ns::isSameOrigin(parsedURL("https://host:00080/"), parsedURL("https://host:80/")));
  EXPECT_FALSE(ns::isSameOrigin(parsedURL("https://host/"), parsedURL("http://host/")));
  EXPECT_FALSE(ns::isSameOrigin(parsedURL("https://host:8443/"), parsedURL("https://host/")));
  EXPECT_FALSE(ns::isSameOrigin(parsedURL("https://host/"), parsedURL("https://host.example/")));
  // Identical URLs still do not match here. Two empty optionals compare equal, so comparing the
  // origins alone would wrongly report one server; the absence of an origin has to be ruled out as
  // well.
  EXPECT_FALSE(ns::isSameOrigin(parsedURL("file:///a"), parsedURL("file:///a"))) << "no host names no server";
  EXPECT_TRUE(ns::isSameOrigin(parsedURL("https://[::1]/"), parsedURL("https://[0:0::0001]:443/")));
  EXPECT_TRUE(ns::isSameOrigin(parsedURL("https://127.0.0.1/"), parsedURL("https://127.1/")));
  EXPECT_FALSE(
      ns::isSameOrigin(parsedURL("https://[fe80::1%25eth0]/"), parsedURL("https://[fe80::1%25ETH0]/")));
}

}  // namespace
