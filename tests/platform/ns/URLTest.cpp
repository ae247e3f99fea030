// URLs: parts as written, schemes compared without case, rejection of text that is no URL, and
// reference resolution against the examples of RFC 3986 section 5.4.
#include <gtest/gtest.h>

#include "platform/ns/net/URL.h"

namespace {

// Nothing is normalized at this level: the host keeps its capitals and %2F stays encoded.
// Lower-casing and the like belong to ns::URLOrigin, so code that compares servers must not
// compare host() directly.
TEST(NsURL, PartsAreReadAsWritten) {
  std::optional<ns::URL> url =
      ns::URL::URLWithString("https://user:pw@Example.COM:8443/a/b%20c?x=1&y=%2F#frag");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->absoluteString(), "https://user:pw@Example.COM:8443/a/b%20c?x=1&y=%2F#frag");
  EXPECT_EQ(url->scheme(), "https");
  EXPECT_EQ(url->host(), "Example.COM");
  EXPECT_EQ(url->port(), 8443);
  EXPECT_EQ(url->path(), "/a/b%20c");
  EXPECT_EQ(url->query(), "x=1&y=%2F");
  EXPECT_EQ(url->fragment(), "frag");

  std::optional<ns::URL> bare = ns::URL::URLWithString("http://127.0.0.1");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->host(), "127.0.0.1");
  EXPECT_EQ(bare->port(), std::nullopt);
  // A missing path reads as an empty string, not as "/", whereas a missing port or query is an
  // empty optional.
  EXPECT_EQ(bare->path(), "");
  EXPECT_EQ(bare->query(), std::nullopt);

  // A question mark with nothing after it gives an empty query, which differs from no query at
  // all. It also ends the port, with no slash needed between them, and the host is returned
  // without its brackets.
  std::optional<ns::URL> emptyQuery = ns::URL::URLWithString("http://[::1]:80?");
  ASSERT_TRUE(emptyQuery);
  EXPECT_EQ(emptyQuery->host(), "::1");
  EXPECT_EQ(emptyQuery->port(), 80);
  EXPECT_EQ(emptyQuery->query(), "");
}

TEST(NsURL, SchemesAreComparedWithoutCase) {
  struct Case {
    const char* url;
    const char* scheme;
    bool same;
  };
  // Case may differ on either side, in the URL or in the name asked for. The last two rows require
  // the whole scheme to match: "x-file" ends with "file" and "files" begins with it, yet neither
  // may pass as a file URL.
  const Case cases[] = {
      {"file:///etc/hosts", "file", true},    {"FILE:///etc/hosts", "file", true},
      {"File:///etc/hosts", "file", true},    {"HtTpS://host/", "https", true},
      {"https://host/", "HTTPS", true},       {"https://host/", "http", false},
      {"http://host/", "https", false},       {"fbconnect:cancel", "fbconnect", true},
      {"x-file:///etc/hosts", "file", false}, {"files:///etc/hosts", "file", false},
  };
  for (const Case& c : cases) {
    const std::optional<ns::URL> url = ns::URL::URLWithString(c.url);
    ASSERT_TRUE(url) << c.url;
    EXPECT_EQ(url->hasScheme(c.scheme), c.same) << c.url << " as " << c.scheme;
  }
  EXPECT_EQ(ns::URL::URLWithString("FILE:///etc/hosts")->scheme(), "FILE") << "kept as written";
}

TEST(NsURL, TextThatIsNoURLGivesNothing) {
  // Among these are an escape cut short (%2), one whose digits are not hexadecimal (%zz), a scheme
  // starting with a digit and a raw non-ASCII letter in the host.
  for (const char* text : {"", "no scheme", "/relative/path", "http://host/a b", "http://host/%2",
                           "http://host/%zz", "1http://host/", "http://host/\"quoted\"", "http://hôst/"}) {
    EXPECT_FALSE(ns::URL::URLWithString(text)) << text;
  }
  // A valid base does not excuse a bad reference: the space is refused here as well.
  EXPECT_FALSE(ns::URL::URLWithStringRelativeToURL("a b", *ns::URL::URLWithString("http://h/")));
}

// A port that does not parse or is out of range would read as the scheme's own, another server: the
// text is no URL. A colon alone, leading zeros and the largest port are ports.
TEST(NsURL, APortIsDigitsUpTo65535OrTheTextIsNoURL) {
  struct Case {
    const char* text;
    std::optional<int> port;
    bool isURL;
  };
  // Port 0 is a real value, distinct from no port. The twenty-digit port exceeds even 64 bits, so
  // the range check must hold while digits are being added up, or the number could wrap round into
  // a valid port.
  const Case cases[] = {
      {"https://h:8443/", 8443, true},
      {"https://h:/", std::nullopt, true},
      {"https://h:000443/", 443, true},
      {"https://h:65535/", 65535, true},
      {"https://h:0/", 0, true},
      {"https://u:p@h:81/", 81, true},
      {"https://[::1]:8443/", 8443, true},
      {"https://[::1]/", std::nullopt, true},
      {"https://h:65536/", std::nullopt, false},
      {"https://h:99999999999999999999/", std::nullopt, false},
      {"https://h:8o/", std::nullopt, false},
      {"https://h:-1/", std::nullopt, false},
      {"https://h:+1/", std::nullopt, false},
      {"https://h:80:81/", std::nullopt, false},
      {"https://[::1]x/", std::nullopt, false},
      {"https://[::1]:x/", std::nullopt, false},
      // A bracket left open is no IPv6 address: read as closed it would name a server never named.
      {"https://[::1", std::nullopt, false},
      {"https://[::1:8443/", std::nullopt, false},
      {"https://u@[::1/", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::optional<ns::URL> url = ns::URL::URLWithString(c.text);
    EXPECT_EQ(url.has_value(), c.isURL) << c.text;
    // The port is compared only when the text parsed, so the port column has no effect in the
    // rejected rows.
    if (url) {
      EXPECT_EQ(url->port(), c.port) << c.text;
    }
  }
  // A reference starting with "//" brings its own host and port and takes just the scheme from the
  // base, so its authority needs the same checks as that of a full URL.
  const ns::URL base = *ns::URL::URLWithString("https://h/a");
  EXPECT_FALSE(ns::URL::URLWithStringRelativeToURL("//h:70000/b", base)) << "a reference's port is read too";
  EXPECT_EQ(ns::URL::URLWithStringRelativeToURL("//h:7000/b", base)->port(), 7000);
  EXPECT_FALSE(ns::URL::URLWithStringRelativeToURL("//[::1/b", base)) << "and its brackets";
}

TEST(NsURL, ResolvesReferencesAsRfc3986Section5_4) {
  const ns::URL base = *ns::URL::URLWithString("http://a/b/c/d;p?q");
  // A relative path replaces what follows the base's last slash: "../g" is first joined as
  // /b/c/../g and then reduced to /b/g. Surplus ".." steps stop at the root, so "../../../g" gives
  // /g. An empty reference or a lone fragment keeps the base's query, while "?y" replaces it and
  // keeps the path. Dots inside a query or fragment are ordinary text, as "g?y/./x" shows.
  const std::pair<const char*, const char*> examples[] = {
      {"g:h", "g:h"},
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"},
      {"g?y#s", "http://a/b/c/g?y#s"},
      {";x", "http://a/b/c/;x"},
      {"g;x", "http://a/b/c/g;x"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"./", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../g", "http://a/g"},
      {"../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/./x", "http://a/b/c/g?y/./x"},
      {"g#s/../x", "http://a/b/c/g#s/../x"},
  };
  for (const auto& [reference, expected] : examples) {
    std::optional<ns::URL> resolved = ns::URL::URLWithStringRelativeToURL(reference, base);
    // Ends the test at the first reference that does not resolve, as the result is dereferenced
    // next.
    ASSERT_TRUE(resolved) << reference;
    EXPECT_EQ(resolved->absoluteString(), expected) << reference;
  }
  // A base without a path: the reference lands under the root.
  std::optional<ns::URL> underBareHost =
      ns::URL::URLWithStringRelativeToURL("users/1", *ns::URL::URLWithString("https://api.example:8443"));
  EXPECT_EQ(underBareHost->absoluteString(), "https://api.example:8443/users/1");
  EXPECT_EQ(underBareHost->host(), "api.example");
}

}  // namespace
