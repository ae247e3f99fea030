// Reading pages: title, body attributes, paragraphs and links, what is left out, meta refreshes, and
// the page-script matcher's allowed shapes.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/webview/HtmlDocument.h"
#include "platform/ui/webview/PageScript.h"

namespace {

// Feeds HTML text to a reader and page-script text to a matcher, and compares the plain values
// they return. The document tests hand a string to the static read call, then query the resulting
// page for its title, body attributes, paragraphs, links, refresh and refusal. An empty refusal
// means the page was read, and a refused page is expected to hold no paragraphs. Size and nesting
// tests build their input with small repeating helpers and measure CPU time around each reading.
// Refresh contents and script expressions run through tables, where nullopt stands for text that
// must not be accepted.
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
  // The second member is the link of a paragraph that is nothing but a link: "Back" carries its
  // href, while "Read the questions first." leaves it empty because the link covers only part of
  // the text. Runs of spaces and newlines collapse to one space, br starts a new paragraph, and
  // the image, style and script add no text.
  const std::vector<ui::HtmlParagraph> expected = {{"Help pages", ""},
                                                   {"Read the questions first.", ""},
                                                   {"Back", "zuraduzav:pop"},
                                                   {"text after", ""},
                                                   {"the break", ""},
                                                   {"one", ""},
                                                   {"two", ""},
                                                   {"not a link", ""}};
  EXPECT_EQ(page.paragraphs(), expected);
  // Links come in page order, including the one inside a longer paragraph. The anchor that has a
  // name but no href is not among them.
  EXPECT_EQ(page.links(), (std::vector<ui::HtmlLink>{{"/faq", "questions"}, {"zuraduzav:pop", "Back"}}));
  EXPECT_EQ(page.refresh(), std::nullopt);
}

TEST(HtmlDocumentTest, AnythingReadsAndDeepNestingDoesNotExhaustTheStack) {
  // The three inputs are no bytes at all, bytes that are not valid UTF-8 amid stray brackets, and
  // a link left open. Malformed input is no ground for refusal, so both strings must stay empty.
  for (const std::string& text :
       {std::string(), std::string("\xff\xfe<<<>"), std::string("<a href=x>open")}) {
    const ui::HtmlDocument page = ui::HtmlDocument::read(text);
    EXPECT_EQ(page.title(), "");
    EXPECT_EQ(page.refusal(), "");
  }
  // Unclosed paragraphs and list items close themselves: thousands of them nest no deeper.
  const auto nested = [](int levels, const char* tag) {
    std::string page = "<p>start";
    for (int i = 0; i < levels; ++i) page += std::string("<") + tag + ">";
    return page + "deep";
  };
  // The parser supplies html and body, so with the p the 997 spans make exactly 1000 levels, the
  // deepest nesting still read. Spans are inline, hence "start" and "deep" join in one paragraph.
  EXPECT_EQ(ui::HtmlDocument::read(nested(997, "span")).paragraphs(),
            (std::vector<ui::HtmlParagraph>{{"startdeep", ""}}));
  // Each li closes the one before it, so 5000 of them stay shallow and well under the element
  // limit.
  EXPECT_EQ(ui::HtmlDocument::read(nested(5000, "li")).paragraphs().back(), (ui::HtmlParagraph{"deep", ""}));

  // Bytes that end inside a raw-text element's end tag, with nothing after them in memory.
  const std::string truncated = "<p>a<script>x</scr";
  // The vector holds exactly the text's bytes. A std::string would keep a null after them, which
  // could hide a read past the end of the view.
  const std::vector<char> bytes(truncated.begin(), truncated.end());
  EXPECT_EQ(ui::HtmlDocument::read(std::string_view(bytes.data(), bytes.size())).paragraphs(),
            (std::vector<ui::HtmlParagraph>{{"a", ""}}));
}

// Puts the prefix once before the copies: unit "ab", 2 times, after "x" gives "xabab".
std::string repeated(std::string_view unit, int times, std::string_view before = "") {
  std::string text(before);
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

// Pages a hostile server may send, each inside the 2 MiB page limit: nesting as the parser's tree
// counts it (stray end tags, an empty comment, raw text that is none in SVG, implied table parts),
// more elements than a page may have, and formatting elements the parser clones into every block
// (21 kB of them made 6 million allocations and 255 MB). Each is refused within the reading budget,
// with a reason for people; a page just inside the limits is read.
TEST(HtmlDocumentTest, PagesBeyondTheReadingLimitsAreRefusedWithinTheBudget) {
  const std::string nests = "The page nests deeper than 1000 elements.";
  const std::string tooMany = "The page has more than 20000 elements.";
  // A marker for the table, not a message of the reader: this case may run out of time or of
  // memory first, so the loop accepts either text.
  const std::string overBudget = "over budget";
  std::string clones = "<p>";
  // Distinct ids keep the parser from dropping repeats, since HTML keeps at most three identical
  // formatting elements. The b elements are still open when the p closes, so the parser reopens
  // all 1000 in every div that follows.
  for (int i = 0; i < 1000; ++i) clones += "<b id=" + std::to_string(i) + ">";
  clones = repeated("<div>x</div>", 9000, clones + "</p>");
  struct Case {
    const char* name;
    std::string html;
    std::string refusal;
  };
  // A table, tr and td imply a tbody, so each unit is four levels: 300 units give 1200, while 249
  // give 996, plus html, body and the last p for 999. The 19000 spans stay under the element
  // limit, so depth alone refuses them. The br and p cases are 2,000,000 and 2,070,000 bytes, just
  // below the 2,097,152 allowed.
  const Case cases[] = {
      {"stray end tags", repeated("<div></x>", 3000), nests},
      {"a leading empty comment", repeated("<div>", 3000, "<!-->"), nests},
      {"style inside svg", repeated("<svg><style>", 1000), nests},
      {"implied table parts", repeated("<table><tr><td>", 300), nests},
      {"nested spans", repeated("<span>", 19000), nests},
      {"line breaks", repeated("<br>", 500000), tooMany},
      {"paragraphs", repeated("<p>", 690000), tooMany},
      {"cloned formatting", clones, overBudget},
      {"just inside", repeated("<table><tr><td>", 249) + "<p>deep", ""},
  };
  for (const Case& c : cases) {
    ASSERT_LE(c.html.size(), 2u * 1024 * 1024) << c.name;
    // Thread CPU time leaves out waiting, so a busy machine running other tests does not use up
    // the budget.
    const double start = plat::threadCpuSeconds();
    const ui::HtmlDocument page = ui::HtmlDocument::read(c.html);
    EXPECT_LT(plat::threadCpuSeconds() - start, 1.5) << c.name;
    if (c.refusal == overBudget) {
      EXPECT_TRUE(page.refusal() == "The page takes too long to read." ||
                  page.refusal() == "The page takes too much memory to read.")
          << c.name << ": " << page.refusal();
    } else {
      EXPECT_EQ(page.refusal(), c.refusal) << c.name;
    }
    // A refusal must not leave behind the part that was read before the limit was met.
    if (!c.refusal.empty()) {
      EXPECT_TRUE(page.paragraphs().empty()) << c.name;
    }
  }
  // Index 8 is the "just inside" entry, so a case added before it shifts this number.
  EXPECT_EQ(ui::HtmlDocument::read(cases[8].html).paragraphs().back().text, "deep");
}

TEST(HtmlDocumentTest, ACancelledReadingStopsAndShowsNothing) {
  // The flag is set before reading begins, so no second thread or timing is needed.
  std::atomic<bool> cancelled{true};
  const ui::HtmlDocument page = ui::HtmlDocument::read(repeated("<p><a href=x>link</a>", 10000), &cancelled);
  EXPECT_TRUE(page.links().empty());
  EXPECT_FALSE(page.refusal().empty());
}

TEST(HtmlDocumentTest, MetaRefreshContents) {
  struct Case {
    const char* content;
    std::optional<ui::HtmlRefresh> refresh;
  };
  // The number is required and may have a fraction. A semicolon or comma then leads to the
  // address, whose "url =" may be in either case, spaced out or absent, and whose quotes are
  // removed. " 2.5 ,URL = 'next.html' " gives 2.5 and next.html, while "url=later" has no number
  // and gives nothing.
  const Case cases[] = {
      {"0; url=zuraduzav:pop", ui::HtmlRefresh{0, "zuraduzav:pop"}},
      {"5", ui::HtmlRefresh{5, ""}},
      {" 2.5 ,URL = 'next.html' ", ui::HtmlRefresh{2.5, "next.html"}},
      {"1;\"quoted\"", ui::HtmlRefresh{1, "quoted"}},
      {"url=later", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::parseRefreshContent(c.content), c.refresh) << c.content;
  // The content-type element comes first with content that would parse as a refresh, which shows
  // that http-equiv decides. Its value matches in any case and without quotes.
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
  // The second member of a match is the argument as text, so the number 90 and the string '-90'
  // arrive alike, and escaped quotes in an address come out plain. Trailing semicolons and spaces
  // are ignored, but a second statement, a comment, a variable as argument or a non-empty options
  // object makes the whole expression fail.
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
  // The shape is an allowed one and the argument alone is already as long as the limit, so only
  // the length can cause the refusal.
  EXPECT_EQ(ui::matchPageScript("setOrientation('" + std::string(ui::kLongestPageScript, 'a') + "')"),
            std::nullopt)
      << "too long";
}

}  // namespace
