// Reading pages: title, body attributes, paragraphs and links, what is left out, meta refreshes, and
// the page-script matcher's allowed shapes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/HtmlDocument.h"
#include "ui/PageScript.h"

namespace {

TEST(HtmlDocumentTest, TitleBodyAttributesParagraphsAndLinks) {
  const ui::HtmlDocument page = ui::HtmlDocument::read(
      "<!DOCTYPE html><html><head><title>Help &amp; about</title><style>p { color: red }</style>"
      "<script>document.write('no')</script></head>"
      "<BODY Class='portrait' data-global-bar-button=\"Done\"><h1>  Help\n  pages </h1>"
      "<p>Read the <a href=\"/faq\">questions</a> first.<img src=\"x.png\"></p>"
      "<div><a href='zuraduzav:pop'>Back</a></div>text after<br>the break<ul><li>one<li>two</ul>"
      "<p><a name=\"anchor\">not a link</a></p></body></html>");
  EXPECT_EQ(page.title(), "Help & about");
  EXPECT_EQ(page.bodyAttribute("class"), "portrait");
  EXPECT_EQ(page.bodyAttribute("data-global-bar-button"), "Done");
  EXPECT_EQ(page.bodyAttribute("orientation"), std::nullopt);
  const std::vector<ui::HtmlParagraph> expected = {
      {"Help pages", ""}, {"Read the questions first.", ""}, {"Back", "zuraduzav:pop"}, {"text after", ""},
      {"the break", ""},  {"one", ""},                        {"two", ""},             {"not a link", ""}};
  EXPECT_EQ(page.paragraphs(), expected);
  EXPECT_EQ(page.links(), (std::vector<ui::HtmlLink>{{"/faq", "questions"}, {"zuraduzav:pop", "Back"}}));
  EXPECT_EQ(page.refresh(), std::nullopt);
}

TEST(HtmlDocumentTest, AnythingReadsAndDeepNestingDoesNotExhaustTheStack) {
  for (const std::string& text : {std::string(), std::string("\xff\xfe<<<>"), std::string("<a href=x>open")}) {
    const ui::HtmlDocument page = ui::HtmlDocument::read(text);
    EXPECT_EQ(page.title(), "");
  }
  // The parser's time grows with the square of the nesting: a page nested without end is read up to
  // 1000 levels (unclosed paragraphs and list items close themselves and do not count).
  const auto nested = [](int levels, const char* tag) {
    std::string page = "<p>start";
    for (int i = 0; i < levels; ++i) page += std::string("<") + tag + ">";
    return page + "deep";
  };
  EXPECT_EQ(ui::HtmlDocument::read(nested(999, "span")).paragraphs(), (std::vector<ui::HtmlParagraph>{{"startdeep", ""}}));
  EXPECT_EQ(ui::HtmlDocument::read(nested(200000, "span")).paragraphs(), (std::vector<ui::HtmlParagraph>{{"start", ""}}));
  EXPECT_EQ(ui::HtmlDocument::read(nested(5000, "li")).paragraphs().back(), (ui::HtmlParagraph{"deep", ""}));

  // Bytes that end inside a raw-text element's end tag, with nothing after them in memory.
  const std::string truncated = "<p>a<script>x</scr";
  const std::vector<char> bytes(truncated.begin(), truncated.end());
  EXPECT_EQ(ui::HtmlDocument::read(std::string_view(bytes.data(), bytes.size())).paragraphs(),
            (std::vector<ui::HtmlParagraph>{{"a", ""}}));
}

TEST(HtmlDocumentTest, MetaRefreshContents) {
  struct Case {
    const char* content;
    std::optional<ui::HtmlRefresh> refresh;
  };
  const Case cases[] = {
      {"0; url=zuraduzav:pop", ui::HtmlRefresh{0, "zuraduzav:pop"}},
      {"5", ui::HtmlRefresh{5, ""}},
      {" 2.5 ,URL = 'next.html' ", ui::HtmlRefresh{2.5, "next.html"}},
      {"1;\"quoted\"", ui::HtmlRefresh{1, "quoted"}},
      {"url=later", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::parseRefreshContent(c.content), c.refresh) << c.content;
  const ui::HtmlDocument page = ui::HtmlDocument::read(
      "<meta http-equiv=\"content-type\" content=\"1; url=no\"><meta http-equiv=REFRESH content=\"3;url=/a\">"
      "<meta http-equiv=refresh content=\"0;url=/b\">");
  EXPECT_EQ(page.refresh(), (ui::HtmlRefresh{3, "/a"})) << "the first refresh";
}

TEST(PageScriptTest, OnlyTheAllowedShapesMatch) {
  using ui::PageScriptCall;
  struct Case {
    const char* expression;
    std::optional<ui::PageScriptMatch> match;
  };
  const Case cases[] = {
      {"document.title", ui::PageScriptMatch{PageScriptCall::DocumentTitle, ""}},
      {"  document.title ;; ", ui::PageScriptMatch{PageScriptCall::DocumentTitle, ""}},
      {"document.body.className", ui::PageScriptMatch{PageScriptCall::BodyClassName, ""}},
      {"document.body.setAttribute('orientation', 90);",
       ui::PageScriptMatch{PageScriptCall::SetOrientationAttribute, "90"}},
      {"document.body.setAttribute(\"orientation\", '-90')",
       ui::PageScriptMatch{PageScriptCall::SetOrientationAttribute, "-90"}},
      {"document.body.removeAttribute('orientation');",
       ui::PageScriptMatch{PageScriptCall::RemoveOrientationAttribute, ""}},
      {"document.body.getAttribute('orientation')", ui::PageScriptMatch{PageScriptCall::GetOrientation, ""}},
      {"email.blur();", ui::PageScriptMatch{PageScriptCall::BlurEmail, ""}},
      {"setOrientation('landscape')", ui::PageScriptMatch{PageScriptCall::SetOrientation, "landscape"}},
      {"ZD.flags.globalBarButton", ui::PageScriptMatch{PageScriptCall::GlobalBarButton, ""}},
      {"ZD.navigateToUrl('http://127.0.0.1/a?b=\\'c\\'', {})",
       ui::PageScriptMatch{PageScriptCall::NavigateToUrl, "http://127.0.0.1/a?b='c'"}},
      {"ZD.goBack()", ui::PageScriptMatch{PageScriptCall::GoBack, ""}},
      {"ZD.tappedBarButton();", ui::PageScriptMatch{PageScriptCall::TappedBarButton, ""}},
      // Near misses.
      {"document.body.setAttribute('onclick', 'x')", std::nullopt},
      {"document.body.setAttribute('orientation', window.name)", std::nullopt},
      {"setOrientation(90)", std::nullopt},
      {"ZD.navigateToUrl('x', {a: 1})", std::nullopt},
      {"ZD.navigateToUrl('x')", std::nullopt},
      {"document.title; document.cookie", std::nullopt},
      {"document.title = 'x'", std::nullopt},
      {"ZD.goBack", std::nullopt},
      {"setOrientation('unterminated)", std::nullopt},
      {"email.blur() // comment", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::matchPageScript(c.expression), c.match) << c.expression;
  EXPECT_EQ(ui::matchPageScript("setOrientation('" + std::string(ui::kLongestPageScript, 'a') + "')"),
            std::nullopt)
      << "too long";
}

}  // namespace
