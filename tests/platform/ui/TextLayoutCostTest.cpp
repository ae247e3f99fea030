// The time text takes to lay out: one unbroken 8 KiB word (the longest text laid out) in labels and
// wrapped paragraphs of several widths, where Pango's time grew with the word's length squared;
// letters split by tabs and line breaks, 8 KiB to 8 MB, shown every way a text is shown; and a label
// drawn again, which reuses its layout.
#include <gtest/gtest.h>
#include <pango/pango.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/core/config.h"
#include "platform/ui/drawing/BitmapContext.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/text/TextFonts.h"
#include "tests/support/ProcessCpuTime.h"
#include "tests/support/SeparatedText.h"

namespace {

// Letters only: no break opportunity anywhere.
std::string longWord() {
  std::string word;
  for (int i = 0; i < UI_MAXIMUM_LAID_OUT_TEXT_BYTES; ++i) word += static_cast<char>('a' + i * 7 % 26);
  return word;
}

// The same word as the layout's special characters could make it: ended by a zero byte (Pango keeps
// a text up to its first one, and long-run breaks that give up on such a text cost seconds again),
// and with bytes that are not UTF-8 among its letters.
struct Word {
  const char* name;
  std::string text;
};

std::vector<Word> longWords() {
  std::string ended = longWord();
  ended.back() = '\0';
  ended += "after the zero byte";
  std::string notUtf8 = longWord();
  for (std::size_t at = 5; at < notUtf8.size(); at += 40) notUtf8[at] = '\xff';
  return {{"letters", longWord()}, {"ended by a zero byte", ended}, {"with bytes not UTF-8", notUtf8}};
}

// CPU seconds, generous for a loaded machine and the sanitizers: a label took 0.7 to 5.9 s there, a
// wrapped paragraph as long; they take a quarter of the bound or less.
constexpr double kLabelSeconds = 0.25;
struct Width {
  double points;
  double paragraphSeconds;
};
constexpr Width kWidths[] = {{40, 2.0}, {100, 0.8}, {320, 0.35}};

TEST(UiTextCost, AnUnbrokenWordLaysOutQuicklyAtEveryWidth) {
  const ui::Font font = ui::Font::systemFont(17);
  ui::sizeWithFont("warm up", font);
  ui::BitmapContext bitmap(ui::Size{320, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  for (const Word& word : longWords()) {
    for (const Width& width : kWidths) {
      const std::string where = std::string(word.name) + ", " + std::to_string(static_cast<int>(width.points)) +
                                " points wide";
      // A label as the banner shows one: one line, truncated at its tail (whole seconds at 40 points).
      auto label = ns::make<ui::Label>(ui::Rect::make(0, 0, width.points, 21));
      label->setText(word.text);
      double start = plat::threadCpuSeconds();
      label->drawRect(bitmap.context(), label->bounds());
      EXPECT_LT(plat::threadCpuSeconds() - start, kLabelSeconds) << "label, " << where;

      for (ui::LineBreakMode mode : {ui::LineBreakMode::WordWrap, ui::LineBreakMode::TailTruncation}) {
        start = plat::threadCpuSeconds();
        const ui::Size drawn =
            ui::drawTextInRect(bitmap.context(), word.text, ui::Rect::make(0, 0, width.points, 480), font, mode,
                               ui::TextAlignment::Left);
        EXPECT_LT(plat::threadCpuSeconds() - start, width.paragraphSeconds)
            << "paragraph, " << where << ", mode " << static_cast<int>(mode);
        EXPECT_GT(drawn.height, 400) << where << ": the box is filled";
        EXPECT_LE(drawn.width, width.points) << where;
      }
    }
  }
}

// Hostile texts of the longest laid-out length, each as one shape of a label's or a page's text.
enum class HostileText {
  UnbrokenWord,
  OrdinaryWords,
  OneLetterWords,
  PageWithoutSpaces,
  StackedMarks,
  TabbedWords,
  WordsInShortLines
};

std::string hostileText(HostileText shape) {
  static const char* const kWords[] = {"the",  "ball", "curls",     "past", "a",
                                       "wall", "of",   "defenders", "into"};
  std::string text;
  switch (shape) {
    case HostileText::UnbrokenWord:
      return longWord();
    case HostileText::OrdinaryWords:
      for (std::size_t i = 0; text.size() + 10 < UI_MAXIMUM_LAID_OUT_TEXT_BYTES; ++i)
        text += std::string(kWords[i % 9]) + " ";
      return text;
    case HostileText::OneLetterWords:
      while (text.size() + 2 <= UI_MAXIMUM_LAID_OUT_TEXT_BYTES) text += "a ";
      return text;
    case HostileText::PageWithoutSpaces:
      for (int i = 0; i < 100000; ++i) text += static_cast<char>('a' + i * 7 % 26);
      return text;
    case HostileText::StackedMarks:
      // Eleven bytes a letter: a box holds few of its bytes.
      for (int i = 0; text.size() + 12 < UI_MAXIMUM_LAID_OUT_TEXT_BYTES; ++i)
        text += std::string(1, static_cast<char>('a' + i % 26)) + "\u0301\u0323\u0302\u0330\u0308" +
                (i % 6 == 5 ? " " : "");
      return text;
    case HostileText::TabbedWords:
      for (std::size_t i = 0; text.size() + 10 < UI_MAXIMUM_LAID_OUT_TEXT_BYTES; ++i)
        text += std::string(kWords[i % 9]) + "\t";
      return text;
    case HostileText::WordsInShortLines:
      for (std::size_t i = 0; text.size() + 10 < UI_MAXIMUM_LAID_OUT_TEXT_BYTES; ++i)
        text += std::string(kWords[i % 9]) + (i % 3 == 2 ? "\r\n" : i % 5 == 4 ? "\n" : " ");
      return text;
  }
  return text;
}

// The least CPU time of a few runs of the work: one run may be held up by the machine's load.
template <typename Work>
double leastCpuSeconds(Work work) {
  double least = 1e9;
  for (int run = 0; run < 3; ++run) {
    const double start = test_support::processCpuSeconds();
    work();
    least = std::min(least, test_support::processCpuSeconds() - start);
  }
  return least;
}

// Pango shaping the laid-out part of the text on one line, unwrapped: what any layout of it costs.
void shapeOnOneLine(const std::string& text, ui::Font font) {
  PangoLayout* layout = pango_layout_new(ui::TextFonts::context());
  PangoFontDescription* description = ui::TextFonts::describe(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(layout, text.c_str(),
                        static_cast<int>(std::min<std::size_t>(text.size(), UI_MAXIMUM_LAID_OUT_TEXT_BYTES)));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
}

// A first layout of a wrapped label (as many lines as fit in 480 points) or of a page paragraph (14
// points, down a 480-point view) costs a few times what shaping the same text on one line costs,
// whatever the text and the width: Pango's time grows with the lines it wraps, and wrapping all
// 2,000 lines of a text in a narrow label took 4 to 90 times as long (half a second under the
// sanitizers). The bound is loose for a loaded machine; a layout takes at most about three times.
TEST(UiTextCost, HostileTextsLayOutInAFewTimesTheirShaping) {
  struct Case {
    HostileText shape;
    bool label;  // else a page paragraph
    double width;
  };
  constexpr Case kCases[] = {
      {HostileText::UnbrokenWord, true, 40},    {HostileText::UnbrokenWord, true, 100},
      {HostileText::UnbrokenWord, true, 320},   {HostileText::OrdinaryWords, true, 40},
      {HostileText::OneLetterWords, true, 40},  {HostileText::UnbrokenWord, false, 40},
      {HostileText::UnbrokenWord, false, 304},  {HostileText::OrdinaryWords, false, 40},
      {HostileText::OneLetterWords, false, 40}, {HostileText::PageWithoutSpaces, false, 304},
  };
  constexpr double kTimesShaping = 5;
  ui::BitmapContext bitmap(ui::Size{320, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  ui::sizeWithFont("warm up", ui::Font::systemFont(17));
  for (const Case& test : kCases) {
    const std::string text = hostileText(test.shape);
    const ui::Font font = ui::Font::systemFont(test.label ? 17 : 14);
    const double shaping = leastCpuSeconds([&] { shapeOnOneLine(text, font); });
    ui::Size drawn;
    ns::Ref<ui::Label> label;
    const double layout = leastCpuSeconds([&] {
      if (test.label) {
        label = ns::make<ui::Label>(ui::Rect::make(0, 0, test.width, 480));
        label->setNumberOfLines(0);
        label->setLineBreakMode(ui::LineBreakMode::WordWrap);
        label->setText(text);
        label->drawRect(bitmap.context(), label->bounds());
      } else {
        drawn = ui::TextBlock().draw(bitmap.context(), text, ui::Rect::make(0, 0, test.width, 464), font,
                                     ui::LineBreakMode::WordWrap, ui::TextAlignment::Left);
      }
    });
    if (label) drawn = label->textRectForBounds(label->bounds(), 0).size;
    const std::string name = std::string(test.label ? "label " : "paragraph ") +
                             std::to_string(static_cast<int>(test.shape)) + ", " +
                             std::to_string(static_cast<int>(test.width)) + " points wide";
    EXPECT_LT(layout, kTimesShaping * shaping)
        << name << ": " << layout * 1e3 << " ms against " << shaping * 1e3 << " ms";
    EXPECT_GT(drawn.height, 440) << name << ": the box is filled";
    EXPECT_LE(drawn.width, test.width) << name;
  }
}

// Tabs (Pango's time grew with their square on a line) and line breaks (each a paragraph, or a line
// kept past what a box shows) took 0.1 to 0.6 s of the main thread for 8 KiB in a one-line label,
// a wrapped one or a measured height, without the sanitizers. Each way costs no more with them than
// with spaces, whatever the text's length: a box lays out what it can show. A box without a bottom
// (the height measured for a cell as tall as its text) shows every line under the byte bound, so
// there a line break costs what a line costs: the reference is the spaced letters in a box a letter
// wide, which make as many lines. The bound is loose for a loaded machine; they cost about the same.
TEST(UiTextCost, TabsAndLineBreaksCostWhatSpacesCostEveryWayATextIsShown) {
  constexpr double kTimesSpaces = 4;
  // Below this, a measurement is mostly the machine's noise.
  constexpr double kLeastSeconds = 0.01;
  ui::BitmapContext bitmap(ui::Size{320, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  ui::sizeWithFont("warm up", ui::Font::systemFont(17));
  for (const std::size_t bytes : {std::size_t{8192}, std::size_t{8000000}}) {
    const std::string spaced = test_support::separatedLetters(test_support::kSpaces, bytes);
    std::vector<std::string> texts;
    for (const test_support::Separators& separators : test_support::lineBreaksAndTabs())
      texts.push_back(test_support::separatedLetters(separators, bytes));
    for (const test_support::NamedTextWay& way : test_support::kTextWays) {
      const double referenceWidth =
          way.way == test_support::TextWay::MeasuredHeight ? 1 : test_support::kShownWidth;
      const double spaces =
          leastCpuSeconds([&] { test_support::showText(way.way, spaced, bitmap, referenceWidth); });
      for (std::size_t shape = 0; shape < texts.size(); ++shape) {
        const double separated = leastCpuSeconds([&] { test_support::showText(way.way, texts[shape], bitmap); });
        EXPECT_LT(separated, kTimesSpaces * std::max(spaces, kLeastSeconds))
            << bytes << " bytes of letters and " << test_support::lineBreaksAndTabs()[shape].name << ", "
            << way.name << ": " << separated * 1e3 << " ms against " << spaces * 1e3 << " ms with spaces";
      }
    }
  }
}

// A long text in a box shows the lines it shows when it is wrapped whole: the box lays out only a
// start of it, and the same box with no bottom wraps 256 lines of it, from another start.
TEST(UiTextCost, ABoxShowsTheLinesOfTheWholeText) {
  for (HostileText shape :
       {HostileText::UnbrokenWord, HostileText::OrdinaryWords, HostileText::OneLetterWords,
        HostileText::StackedMarks, HostileText::TabbedWords, HostileText::WordsInShortLines}) {
    for (double width : {40.0, 100.0, 304.0}) {
      const std::string text = hostileText(shape);
      const ui::Font font = ui::Font::systemFont(14);
      constexpr double kHeight = 300;
      auto drawIn = [&](double height, ui::Size* drawn) {
        ui::BitmapContext bitmap(ui::Size{width, kHeight}, 1.0, ui::BitmapContext::Origin::TopLeft);
        *drawn = ui::TextBlock().draw(bitmap.context(), text, ui::Rect::make(0, 0, width, height), font,
                                      ui::LineBreakMode::WordWrap, ui::TextAlignment::Left);
        return bitmap.makeImage()->rgba();
      };
      ui::Size inBox;
      ui::Size whole;
      const std::vector<std::uint8_t> boxed = drawIn(kHeight, &inBox);
      const std::vector<std::uint8_t> unbounded = drawIn(1e6, &whole);
      // The whole text's drawing goes on below the box's last line, and stacked marks of its next
      // line reach up into that line.
      const double lineHeight = ui::sizeWithFont("X", font).height;
      const double nextLineInk = shape == HostileText::StackedMarks ? lineHeight : 0;
      const auto rows = static_cast<std::size_t>(inBox.height - nextLineInk) - 1;
      EXPECT_GT(whole.height, kHeight);
      EXPECT_GT(inBox.height, kHeight - lineHeight) << "the box is filled";
      const auto rowBytes = static_cast<std::size_t>(width) * 4;
      ASSERT_GT(rows * rowBytes, 0u);
      EXPECT_TRUE(std::equal(boxed.begin(), boxed.begin() + static_cast<std::ptrdiff_t>(rows * rowBytes),
                             unbounded.begin()))
          << "shape " << static_cast<int>(shape) << ", " << width << " points wide";
    }
  }
}

// Drawing a label again lays nothing out: the banner's label is drawn on every frame of its stay.
TEST(UiTextCost, ALabelDrawnAgainReusesItsLayout) {
  auto label = ns::make<ui::Label>(ui::Rect::make(0, 0, 100, 200));
  label->setNumberOfLines(0);
  label->setLineBreakMode(ui::LineBreakMode::WordWrap);
  label->setShadowColour(ui::Colour::grey(0.5, 1));
  label->setText(longWord());
  ui::BitmapContext bitmap(ui::Size{100, 200}, 1.0, ui::BitmapContext::Origin::TopLeft);
  double start = plat::threadCpuSeconds();
  label->drawRect(bitmap.context(), label->bounds());
  const double first = plat::threadCpuSeconds() - start;
  start = plat::threadCpuSeconds();
  for (int frame = 0; frame < 10; ++frame) label->drawRect(bitmap.context(), label->bounds());
  EXPECT_LT((plat::threadCpuSeconds() - start) / 10, first / 4);
  // A new text is laid out anew: the drawing is that of a new label.
  label->setText("Goal!");
  ui::BitmapContext againBitmap(ui::Size{100, 200}, 1.0, ui::BitmapContext::Origin::TopLeft);
  label->drawRect(againBitmap.context(), label->bounds());
  auto fresh = ns::make<ui::Label>(label->frame());
  fresh->setNumberOfLines(0);
  fresh->setLineBreakMode(ui::LineBreakMode::WordWrap);
  fresh->setShadowColour(ui::Colour::grey(0.5, 1));
  fresh->setText("Goal!");
  ui::BitmapContext freshBitmap(ui::Size{100, 200}, 1.0, ui::BitmapContext::Origin::TopLeft);
  fresh->drawRect(freshBitmap.context(), fresh->bounds());
  EXPECT_EQ(againBitmap.makeImage()->rgba(), freshBitmap.makeImage()->rgba());
}

}  // namespace
