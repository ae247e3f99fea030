// Cookies: reading Set-Cookie (attributes, joined fields, dates, refused domains), matching URLs,
// the Cookie field, and the jar's replace, expire and delete rules.
#include <gtest/gtest.h>

#include "platform/ns/net/HTTPCookie.h"
#include "platform/ns/net/HTTPCookieStorage.h"

namespace {

ns::URL url(const char* text) { return *ns::URL::URLWithString(text); }

const ns::Date kNow(1'700'000'000.0);

std::vector<ns::HTTPCookie> parse(const char* value, const char* from = "https://api.game.test/v1/items") {
  return ns::HTTPCookie::cookiesFromSetCookie(value, url(from), kNow);
}

TEST(NsHTTPCookie, SetCookieAttributesAreRead) {
  auto cookies = parse(
      "_of_session=abc123; Domain=.Game.Test; Path=/v1; Secure; HttpOnly; "
      "Expires=Wed, 21 Oct 2037 07:28:00 GMT");
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_EQ(cookies[0].name, "_of_session");
  EXPECT_EQ(cookies[0].value, "abc123");
  EXPECT_EQ(cookies[0].domain, "game.test");
  EXPECT_FALSE(cookies[0].hostOnly);
  EXPECT_EQ(cookies[0].path, "/v1");
  EXPECT_TRUE(cookies[0].secure);
  EXPECT_EQ(cookies[0].expiresDate, ns::Date(2139722880.0));

  // Defaults: this host only, the directory of the path, a session cookie.
  auto plain = parse("k=v");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].domain, "api.game.test");
  EXPECT_TRUE(plain[0].hostOnly);
  EXPECT_EQ(plain[0].path, "/v1");
  EXPECT_FALSE(plain[0].expiresDate);

  // Max-Age wins over Expires and counts from now; 0 means expired.
  EXPECT_EQ(parse("a=1; Expires=Wed, 21 Oct 2037 07:28:00 GMT; Max-Age=60")[0].expiresDate,
            kNow.dateByAddingTimeInterval(60));
  EXPECT_TRUE(parse("a=1; Max-Age=0")[0].isExpiredAt(kNow));
  EXPECT_EQ(parse("a=1; expires=Sunday, 06-Nov-94 08:49:37 GMT")[0].expiresDate, ns::Date(784111777.0));
  EXPECT_FALSE(parse("a=1; Expires=soon")[0].expiresDate) << "an unreadable date leaves a session cookie";
}

TEST(NsHTTPCookie, JoinedFieldsSplitOnlyBetweenCookies) {
  auto cookies = parse("a=1; Expires=Wed, 21 Oct 2037 07:28:00 GMT; Path=/, b=2, c=x=y");
  ASSERT_EQ(cookies.size(), 3u);
  EXPECT_EQ(cookies[0].name, "a");
  EXPECT_EQ(cookies[0].path, "/");
  EXPECT_TRUE(cookies[0].expiresDate);
  EXPECT_EQ(cookies[1].name, "b");
  EXPECT_EQ(cookies[2].value, "x=y");
}

TEST(NsHTTPCookie, MalformedAndForeignCookiesAreDropped) {
  const char* refused[] = {
      "novalue",
      "=v",
      "a b=1",
      "k=v; Domain=other.test",
      "k=v; Domain=test",
      "k=v; Domain=pi.game.test",
      "k=v\x01; Path=/",
  };
  for (const char* value : refused) EXPECT_TRUE(parse(value).empty()) << value;
  EXPECT_TRUE(parse("k=v; Domain=0.0.1", "http://127.0.0.1/").empty()) << "no domain cookies for addresses";
  EXPECT_EQ(parse("k=v; Domain=127.0.0.1", "http://127.0.0.1/").size(), 1u);
  EXPECT_EQ(parse("ok=1, bad, also=2").size(), 2u) << "one bad cookie does not spoil the others";
}

TEST(NsHTTPCookie, CookiesMatchDomainPathAndScheme) {
  ns::HTTPCookie domainWide = parse("a=1; Domain=game.test; Path=/v1; Secure")[0];
  struct Case {
    const char* url;
    bool matches;
  };
  const Case cases[] = {
      {"https://game.test/v1", true}, {"https://x.api.game.test/v1/deep", true},
      {"http://game.test/v1", false}, {"https://game.test/v10", false},
      {"https://game.test/", false},  {"https://notgame.test/v1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(domainWide.matchesURL(url(c.url)), c.matches) << c.url;
  ns::HTTPCookie hostOnly = parse("b=2; Path=/")[0];
  EXPECT_TRUE(hostOnly.matchesURL(url("http://API.game.test")));
  EXPECT_FALSE(hostOnly.matchesURL(url("https://x.api.game.test/")));
}

TEST(NsHTTPCookie, RequestFieldCarriesEveryCookie) {
  auto fields = ns::HTTPCookie::requestHeaderFieldsWithCookies(parse("a=1, b=two"));
  EXPECT_EQ(fields.valueForField("Cookie"), "a=1; b=two");
  EXPECT_TRUE(ns::HTTPCookie::requestHeaderFieldsWithCookies({}).empty());
}

TEST(NsHTTPCookieStorage, CookiesAreReplacedExpiredAndDeleted) {
  ns::HTTPCookieStorage jar;
  ns::URL base = url("http://127.0.0.1:8080/api/");
  ns::HTTPHeaderFields reply;
  reply.setValue("_of_session=one; Path=/, theme=dark; Path=/api", "Set-Cookie");
  jar.setCookiesFromResponse(reply, base);
  EXPECT_EQ(ns::HTTPCookie::requestHeaderFieldsWithCookies(jar.cookiesForURL(base)).valueForField("Cookie"),
            "theme=dark; _of_session=one");
  EXPECT_EQ(jar.cookiesForURL(url("http://127.0.0.1:8080/other")).size(), 1u);

  reply.setValue("_of_session=two; Path=/", "Set-Cookie");
  jar.setCookiesFromResponse(reply, base);
  ASSERT_EQ(jar.cookies().size(), 2u);
  EXPECT_EQ(jar.cookies()[0].value, "two");

  reply.setValue("theme=gone; Path=/api; Max-Age=0", "Set-Cookie");
  jar.setCookiesFromResponse(reply, base);
  ASSERT_EQ(jar.cookies().size(), 1u);

  for (const ns::HTTPCookie& cookie : jar.cookiesForURL(base)) {
    if (cookie.name == "_of_session") jar.deleteCookie(cookie);
  }
  EXPECT_TRUE(jar.cookies().empty());
}

}  // namespace
