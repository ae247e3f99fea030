// Reading "zuraduzav" links and options, the service and setting hosts, and escaping values for page
// script and markup.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/webview/PageScript.h"
#include "social/dashboard/web/ZDWebLinks.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

// Turns test text into a URL. Text that does not parse fails the test without stopping it, and
// about:blank is returned so that the caller never reads an empty optional. The fallback is built
// on every call, since value_or evaluates its argument first.
ns::URL url(const std::string& text) {
  std::optional<ns::URL> made = ns::URL::URLWithString(text);
  EXPECT_TRUE(made.has_value()) << text;
  return made.value_or(*ns::URL::URLWithString("about:blank"));
}

TEST(ZDWebLinks, PageLinks) {
  struct Case {
    const char* link;
    std::optional<std::string> action;  // none: loaded as an ordinary link
    ZDWebLinks::LinkArguments arguments;
  };
  // A link without a question mark has no arguments at all, while a bare question mark gives one
  // empty argument. A trailing ampersand likewise adds an empty last one, so "a&b&" reads as
  // three. A second question mark makes the link unreadable, and the scheme is matched in either
  // case.
  const std::vector<Case> cases = {
      {"zuraduzav:pop", "pop", std::nullopt},
      {"zuraduzav:push?Leaderboard", "push", std::vector<std::string>{"Leaderboard"}},
      {"zuraduzav:push?", "push", std::vector<std::string>{""}},
      {"zuraduzav:push?a&b&", "push", std::vector<std::string>{"a", "b", ""}},
      {"zuraduzav:push?a?b", std::nullopt, std::nullopt},
      {"ZuraDuzav:pop", "pop", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const ns::URL link = url(c.link);
    // Holds for each row, even "push?a?b": having the scheme and being readable as a page link are
    // separate answers.
    EXPECT_TRUE(ZDWebLinks::isZuraDuzavLink(link));
    const std::optional<ZDWebLinks::PageLink> read = ZDWebLinks::readPageLink(link);
    // Must be fatal, because the lines below dereference both optionals.
    ASSERT_EQ(read.has_value(), c.action.has_value());
    if (!read) continue;
    EXPECT_EQ(read->action, *c.action);
    EXPECT_EQ(read->arguments, c.arguments);
  }
  // The scheme decides, not the same text appearing in a path.
  EXPECT_FALSE(ZDWebLinks::isZuraDuzavLink(url("http://127.0.0.1/zuraduzav:pop")));
}

TEST(ZDWebLinks, Options) {
  struct Case {
    const char* link;
    std::optional<std::vector<std::pair<std::string, std::string>>> options;
  };
  // No question mark means no options, but a bare one gives a single entry with an empty key and
  // value. In the title row %20 is decoded while %2C stays as written. A repeated key keeps its
  // last value, so a=1&b=2&a=3 leaves a as 3; a=b=c keeps only b; and the fragment is dropped.
  const std::vector<Case> cases = {
      {"zuraduzav://action/navPop", std::nullopt},
      {"zuraduzav://action/startLoading?", std::vector<std::pair<std::string, std::string>>{{"", ""}}},
      {"zuraduzav://action/startLoading?title=A%20B%2C", std::vector<std::pair<std::string, std::string>>{{"title", "A B%2C"}}},
      {"zuraduzav://action/x?a=1&b=2&a=3", std::vector<std::pair<std::string, std::string>>{{"a", "3"}, {"b", "2"}}},
      {"zuraduzav://action/x?edit&b=", std::vector<std::pair<std::string, std::string>>{{"edit", ""}, {"b", ""}}},
      {"zuraduzav://action/x?a=b=c", std::vector<std::pair<std::string, std::string>>{{"a", "b"}}},
      {"zuraduzav://action/x?my%20key=v#part", std::vector<std::pair<std::string, std::string>>{{"my key", "v"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const std::optional<ns::Dictionary> options = ZDWebLinks::optionsForAction(url(c.link));
    ASSERT_EQ(options.has_value(), c.options.has_value());
    if (!options) continue;
    std::vector<std::pair<std::string, std::string>> entries;
    // The comparison is of ordered lists, so the rows also depend on the order in which the
    // dictionary is walked.
    for (const auto& [key, value] : *options) entries.emplace_back(key, value.stringValue());
    EXPECT_EQ(entries, *c.options);
  }
}

TEST(ZDWebLinks, HostsComeFromTheSettings) {
  ZDSettings::Initialize();
  // Scheme, host and port must all agree with this setting; the checks below change one at a time.
  ZDSettings::Instance()->setSetting("http://127.0.0.1:8080/", "server-url");
  EXPECT_TRUE(ZDWebLinks::isFromService(url("http://127.0.0.1:8080/help.iphone?landscape=0")));
  EXPECT_TRUE(ZDWebLinks::isFromService(url("HTTP://127.0.0.1:8080/")));
  EXPECT_FALSE(ZDWebLinks::isFromService(url("http://127.0.0.1:8081/help.iphone")));
  EXPECT_FALSE(ZDWebLinks::isFromService(url("https://127.0.0.1:8080/help.iphone")));
  EXPECT_FALSE(ZDWebLinks::isFromService(url("http://127.0.0.2:8080/help.iphone")));
  EXPECT_FALSE(ZDWebLinks::isFromService(url("about:blank")));
  EXPECT_FALSE(ZDWebLinks::isFromService(std::nullopt));
  // With no port in the setting, an explicit 80 still matches, being the default for http.
  ZDSettings::Instance()->setSetting("http://127.0.0.1/", "server-url");
  EXPECT_TRUE(ZDWebLinks::isFromService(url("http://127.0.0.1:80/a")));

  const ns::URL store = url("https://Store.Example/app/1");
  EXPECT_FALSE(ZDWebLinks::hasHostOfSetting(store, ZDWebLinks::kStoreHostSetting));
  // An empty setting must match nothing, even a link that has no host of its own to compare.
  ZDSettings::Instance()->setSetting("", ZDWebLinks::kStoreHostSetting);
  EXPECT_FALSE(ZDWebLinks::hasHostOfSetting(url("zuraduzav:pop"), ZDWebLinks::kStoreHostSetting));
  ZDSettings::Instance()->setSetting("store.example", ZDWebLinks::kStoreHostSetting);
  EXPECT_TRUE(ZDWebLinks::hasHostOfSetting(store, ZDWebLinks::kStoreHostSetting));
  // The whole host is compared, so a longer name that merely begins with the setting is refused.
  EXPECT_FALSE(ZDWebLinks::hasHostOfSetting(url("https://store.example.org/"), ZDWebLinks::kStoreHostSetting));
  // Letter case and the root dot at the end of a host name make no difference.
  EXPECT_TRUE(
      ZDWebLinks::hasHostOfSetting(url("https://STORE.example./app/1"), ZDWebLinks::kStoreHostSetting));
  ZDSettings::Instance()->setSetting("127.0.0.3", ZDWebLinks::kStoreHostSetting);
  EXPECT_TRUE(ZDWebLinks::hasHostOfSetting(url("https://127.3/app/1"), ZDWebLinks::kStoreHostSetting));
  ZDSettings::Shutdown();
  // Asking after the settings are gone must still answer no.
  EXPECT_FALSE(ZDWebLinks::hasHostOfSetting(store, ZDWebLinks::kStoreHostSetting));
}

TEST(ZDWebLinks, ScriptLiteralsStayInsideTheirQuotes) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const std::vector<Case> cases = {
      {"landscape", "landscape"},
      {"it's", "it\\'s"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"a\\b", "a\\\\b"},
      {"line\nnext\r", "line\\u000Anext\\u000D"},
      {"sep\xE2\x80\xA8par\xE2\x80\xA9", "sep\\u2028par\\u2029"},
      {"\xE2\x80\xA6", "\xE2\x80\xA6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ZDWebLinks::scriptStringLiteral(c.text), c.escaped);
  }
  // What the page reads back is what was written.
  for (const std::string text : {"http://127.0.0.1/it's", "a\\'); evil('", "\"quoted\""}) {
    // In the second text the backslash is doubled and the quote escaped too. Escaping the quote
    // alone would leave two backslashes before it, and the string would end there.
    const std::optional<ui::PageScriptMatch> match =
        ui::matchPageScript("ZD.navigateToUrl('" + ZDWebLinks::scriptStringLiteral(text) + "', {})");
    ASSERT_TRUE(match.has_value()) << text;
    EXPECT_EQ(match->call, ui::PageScriptCall::NavigateToUrl);
    EXPECT_EQ(match->argument, text);
  }
}

TEST(ZDWebLinks, HtmlEscaping) {
  // Each ampersand of the input is escaped once, and those of the new entities are left alone: "<"
  // gives "&lt;", not "&amp;lt;".
  EXPECT_EQ(ZDWebLinks::htmlEscaped("<b>\"Tom\" & 'Jerry'</b>"),
            "&lt;b&gt;&quot;Tom&quot; &amp; &#39;Jerry&#39;&lt;/b&gt;");
  EXPECT_EQ(ZDWebLinks::htmlEscaped("plain"), "plain");
}

}  // namespace
