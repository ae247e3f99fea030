// Request parameters and URL helpers: OAuth escaping, parameter strings and their parsing, ordering,
// the URL additions, and the text encoding a reply names.
#include <gtest/gtest.h>

#include "social/foundation/oauth/EncodingAdditions.h"
#include "social/foundation/oauth/URLEscapingAdditions.h"
#include "social/foundation/oauth/URLParameterAdditions.h"
#include "social/foundation/oauth/URLRequestParameter.h"

namespace {

using URLEscapingAdditions::stringByAddingURIPercentEscapes;

ns::URL url(const char* text) { return ns::URL::URLWithString(text).value(); }

TEST(URLEscapingAdditions, EscapesAllButUnreservedCharactersAsUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {" ", "%20"},
      {":/?=,!$&'()*+;[]@#", "%3A%2F%3F%3D%2C%21%24%26%27%28%29%2A%2B%3B%5B%5D%40%23"},
      {"%", "%25"},
      {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {std::string("\0\x7F", 2), "%00%7F"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(stringByAddingURIPercentEscapes(text), escaped) << text;
  EXPECT_EQ(stringByAddingURIPercentEscapes(url("http://h:8/a%20b?c=d")),
            "http%3A%2F%2Fh%3A8%2Fa%2520b%3Fc%3Dd");
}

TEST(URLEscapingAdditions, IPAddressesHaveFourNumbersUpTo254) {
  for (const char* address : {"127.0.0.1", "254.254.254.254", "0.0.0.0", "010.1.1.1"}) {
    EXPECT_TRUE(URLEscapingAdditions::isIPAddress(address)) << address;
  }
  for (const char* other :
       {"255.0.0.1", "1.2.3", "1.2.3.4.5", "1..2.3", "a.b.c.d", "1.2.3.-4", "", "example.com"}) {
    EXPECT_FALSE(URLEscapingAdditions::isIPAddress(other)) << other;
  }
}

TEST(URLRequestParameter, ParameterStringsEscapeBothSides) {
  URLRequestParameters parameters{URLRequestParameter::parameterWithName("a b", "c&d"),
                                  URLRequestParameter::parameterWithName("empty", ""),
                                  URLRequestParameter::parameterWithName("nil", std::nullopt)};
  EXPECT_EQ(URLRequestParameter::parameterStringForParameters(parameters), "a%20b=c%26d&empty=&nil=");
  EXPECT_EQ(URLRequestParameter::parameterStringForParameters({}), "");
  ns::Dictionary dictionary;
  dictionary.setObject("2", "z");
  dictionary.setObject("x y", "a");
  EXPECT_EQ(URLRequestParameter::parameterStringForDictionary(dictionary), "z=2&a=x%20y");
  URLRequestParameters fromDictionary = URLRequestParameter::parametersFromDictionary(dictionary);
  ASSERT_EQ(fromDictionary.size(), 2u);
  EXPECT_EQ(fromDictionary[0]->name(), "z");
  EXPECT_EQ(parameters[0]->description().find("a%20b=c%26d>"), parameters[0]->description().size() - 12);
  EXPECT_TRUE(parameters[0]->description().starts_with("<URLRequestParameter: 0x"));
}

TEST(URLRequestParameter, OrdersByNameThenValueOnUnescapedText) {
  auto p = [](const char* name, std::optional<std::string> value) {
    return URLRequestParameter::parameterWithName(name, std::move(value));
  };
  EXPECT_LT(p("a", "2")->compare(*p("b", "1")), 0);
  EXPECT_LT(p("x", "1")->compare(*p("x", "2")), 0);
  EXPECT_GT(p("x", "b")->compare(*p("x", "a")), 0);
  EXPECT_EQ(p("x", std::nullopt)->compare(*p("x", "")), 0);
  // Unescaped: "a b" < "a+" since ' ' (0x20) < '+' (0x2B), while escaped "%20" > "%2B" would not be.
  EXPECT_LT(p("a b", "1")->compare(*p("a+", "1")), 0);
  EXPECT_LT(p("Z", "1")->compare(*p("a", "1")), 0);  // byte order: upper case first
}

TEST(URLRequestParameter, ParsesNameValueText) {
  URLRequestParameters parsed = URLRequestParameter::parametersFromString(
      "oauth_token=ab%2Bc&oauth_token_secret=x%20y&empty=&bare&bad=%E9");
  ASSERT_EQ(parsed.size(), 4u);
  EXPECT_EQ(parsed[0]->name(), "oauth_token");
  EXPECT_EQ(parsed[0]->value(), "ab+c");
  EXPECT_EQ(parsed[1]->value(), "x y");
  EXPECT_EQ(parsed[2]->value(), std::nullopt);
  // A name runs up to the next "=", so a pair without one swallows the next name.
  EXPECT_EQ(parsed[3]->name(), "bare&bad");
  EXPECT_EQ(parsed[3]->value(), std::nullopt) << "an escape that is not UTF-8 gives no value";
  EXPECT_TRUE(URLRequestParameter::parametersFromString(std::nullopt).empty());

  ns::Dictionary dictionary = URLRequestParameter::parameterDictionaryFromString("a=1&b=&a=2&c=%41");
  EXPECT_EQ(dictionary.count(), 3u);
  EXPECT_EQ(dictionary.objectForKey("a"), ns::Value("2"));
  EXPECT_EQ(dictionary.objectForKey("b"), ns::Value(""));
  EXPECT_EQ(dictionary.objectForKey("c"), ns::Value("A"));
  EXPECT_TRUE(URLRequestParameter::parameterDictionaryFromString(std::nullopt).empty());
}

TEST(URLParameterAdditions, NormalisedStringEndsABareHostWithASlash) {
  EXPECT_EQ(URLParameterAdditions::absoluteNormalizedString(url("https://api.example")),
            "https://api.example/");
  EXPECT_EQ(URLParameterAdditions::absoluteNormalizedString(url("https://api.example:80")),
            "https://api.example:80/");
  EXPECT_EQ(URLParameterAdditions::absoluteNormalizedString(url("https://api.example/x")),
            "https://api.example/x");
  EXPECT_EQ(URLParameterAdditions::absoluteNormalizedString(url("https://api.example?q")),
            "https://api.example?q");
}

// Every spelling of one server signs alike, as the server rebuilds the URL from what it received; a
// query's parameters are signed with the others, never as part of the URL.
TEST(URLParameterAdditions, TheBaseStringURIWritesTheServerOneWayAndKeepsOnlyThePath) {
  const struct {
    const char* url;
    const char* uri;
  } cases[] = {
      {"HTTPS://LocalHost:47101/Api/Items", "https://localhost:47101/Api/Items"},
      {"https://127.0.0.1:047101/bootstrap.xml", "https://127.0.0.1:47101/bootstrap.xml"},
      {"https://api.example:443/x", "https://api.example/x"},
      {"http://api.example:80", "http://api.example/"},
      {"http://api.example:443/", "http://api.example:443/"},
      {"https://api.example?q=1", "https://api.example/"},
      {"https://api.example/x?", "https://api.example/x"},
      {"https://player:secret@api.example/a%20b?c#d", "https://api.example/a%20b"},
      {"https://[::1]:8443/", "https://[::1]:8443/"},
  };
  for (const auto& c : cases) EXPECT_EQ(URLParameterAdditions::signatureBaseStringURI(url(c.url)), c.uri) << c.url;
}

TEST(URLParameterAdditions, DomainMatching) {
  struct Case {
    const char* url;
    const char* domain;
    bool matches;
  };
  const Case cases[] = {
      {"http://10.0.0.1/", "10.0.0.1", true},
      {"http://10.0.0.1/", "0.0.1", false},
      {"http://www.example.com/", "example.com", true},
      {"http://www.example.com/", ".example.com", true},
      {"http://example.com/", ".EXAMPLE.com", true},
      {"http://example.com/", "example.com", false},
      {"http://example.com.evil/", "example.com", false},
      {"http://badexample.com/", "xample.com", true},
      {"http://a.b/", "other.domain", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(URLParameterAdditions::domainMatches(url(c.url), c.domain), c.matches)
        << c.url << " " << c.domain;
  }
}

TEST(URLParameterAdditions, AddingParametersToAQuery) {
  URLRequestParameters added{URLRequestParameter::parameterWithName("b", "x y")};
  EXPECT_EQ(URLParameterAdditions::urlByAddingParameters(url("http://h/p?a=1"), added)->absoluteString(),
            "http://h/p?a=1&b=x%20y");
  EXPECT_EQ(URLParameterAdditions::urlByAddingParameters(url("http://h/p"), added)->absoluteString(),
            "http://h/p?b=x%20y");

  ns::Dictionary entries;
  entries.setObject("new", "a");
  entries.setObject("2", "c");
  EXPECT_EQ(URLParameterAdditions::urlByAddingParameterDictionary(url("http://h/p?a=old&b=1"), entries)
                ->absoluteString(),
            "http://h/p?a=old&c=2&b=1");
  EXPECT_EQ(
      URLParameterAdditions::urlByAddingParameterDictionary(url("http://h/p"), entries)->absoluteString(),
      "http://h/p?a=new&c=2");
  EXPECT_EQ(URLParameterAdditions::urlByAddingParameterDictionary(url("http://h/p"), {})->absoluteString(),
            "http://h/p");
}

TEST(EncodingAdditions, TheCharsetTheReplyNamesElseUtf8) {
  const std::pair<std::optional<std::string>, ns::StringEncoding> cases[] = {
      {std::nullopt, ns::StringEncoding::UTF8},
      {"text/plain", ns::StringEncoding::UTF8},
      {"text/plain; charset=ISO-8859-1", ns::StringEncoding::ISOLatin1},
      {"text/xml; charset=\"us-ascii\"", ns::StringEncoding::ASCII},
      {"text/plain; charset=koi8-r", ns::StringEncoding::UTF8},
  };
  for (const auto& [contentType, encoding] : cases) {
    ns::HTTPHeaderFields headers;
    headers.setValue(contentType, "Content-Type");
    EXPECT_EQ(EncodingAdditions::encoding(ns::URLResponse(url("http://h/"), 200, headers)), encoding)
        << contentType.value_or("none");
  }
}

}  // namespace
