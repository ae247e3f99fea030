// Text measured by Pango through the private DejaVu configuration: sizes grow with the text and the
// font, wrapping keeps to the width and the whole lines that fit, truncation keeps to the width, and
// a layout measured for a scale-2 drawing is the scale-1 layout doubled; text and font sizes from
// outside are bounded before layout.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/core/config.h"
#include "platform/ui/drawing/BitmapContext.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/text/TextFonts.h"

namespace {

TEST(UiText, MeasuringFollowsTheFontAndTheConstraints) {
  const ui::Font font = ui::Font::systemFont(14);
  const ui::Size one = ui::sizeWithFont("Leaderboards", font);
  EXPECT_GT(one.width, 60);
  EXPECT_LT(one.width, 110);
  EXPECT_EQ(one.height, 17) << "DejaVu Sans' line height at 14 px";
  EXPECT_GT(ui::sizeWithFont("Leaderboards", ui::Font::boldSystemFont(14)).width, one.width);
  EXPECT_EQ(ui::Font::fontWithName("Helvetica-Bold", 13), ui::Font::boldSystemFont(13));

  const std::string paragraph = "Scores near me, scores of my friends and scores of everyone";
  const ui::Size wrapped = ui::sizeWithFont(paragraph, font, ui::Size{100, 1e9}, ui::LineBreakMode::WordWrap);
  EXPECT_LE(wrapped.width, 100);
  EXPECT_GE(wrapped.height, 4 * 16);
  const ui::Size twoLines = ui::sizeWithFont(paragraph, font, ui::Size{100, 40}, ui::LineBreakMode::WordWrap);
  EXPECT_GT(twoLines.height, 17);
  EXPECT_LT(twoLines.height, 40) << "only whole lines that fit: two";
  const ui::Size cut = ui::sizeWithFont(paragraph, font, 90.0, ui::LineBreakMode::TailTruncation);
  EXPECT_LE(cut.width, 90);
  EXPECT_EQ(cut.height, 17);
}

// The columns that hold ink in a drawing of the text, scaled back to points.
std::pair<int, int> inkColumns(double scale) {
  ui::BitmapContext bitmap(ui::Size{200, 30}, scale, ui::BitmapContext::Origin::TopLeft);
  bitmap.context().setFillColour(ui::Colour::black());
  ui::drawTextInRect(bitmap.context(), "Who's playing", ui::Rect::make(0, 0, 200, 30),
                     ui::Font::systemFont(17), ui::LineBreakMode::TailTruncation, ui::TextAlignment::Center,
                     1);
  ns::Ref<ui::Image> image = bitmap.makeImage();
  const int width = static_cast<int>(image->size().width);
  const int height = static_cast<int>(image->size().height);
  int first = width, last = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (image->rgba()[(static_cast<std::size_t>(y) * width + x) * 4 + 3] > 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {static_cast<int>(first / scale), static_cast<int>(last / scale)};
}

TEST(UiText, AScaleTwoDrawingIsTheScaleOneLayoutDoubled) {
  const auto one = inkColumns(1.0);
  const auto two = inkColumns(2.0);
  EXPECT_NEAR(one.first, two.first, 1);
  EXPECT_NEAR(one.second, two.second, 1);
}

std::string repeatedText(const std::string& unit, std::size_t times, std::string before = "") {
  for (std::size_t i = 0; i < times; ++i) before += unit;
  return before;
}

// A label's 10 MB text, or one character with 100,000 combining marks, laid out for minutes on the
// main thread. Text is laid out up to 8 KiB, cut before a character, with at most 30 marks on one
// character: each measurement and drawing stays well under 100 ms.
TEST(UiText, TextFromOutsideIsBoundedBeforeLayout) {
  const ui::Font font = ui::Font::systemFont(14);
  ui::sizeWithFont("warm up", font);
  const std::string acute = "\xcc\x81";  // U+0301, a combining mark
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"10 MB of words", repeatedText("score goal kick ", 10 * 1024 * 1024 / 16)},
      {"100,000 marks on one letter", repeatedText(acute, 100000, "a")},
      {"letters with 60 marks each", repeatedText(repeatedText(acute, 60, "a"), 2000)},
      {"three-byte characters past the bound", repeatedText("\xe2\x82\xac", 5000)},
  };
  ui::BitmapContext bitmap(ui::Size{320, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    double start = plat::threadCpuSeconds();
    const ui::Size size = ui::sizeWithFont(c.text, font, ui::Size{300, 1e9}, ui::LineBreakMode::WordWrap);
    EXPECT_LT(plat::threadCpuSeconds() - start, 0.1) << c.name;
    start = plat::threadCpuSeconds();
    ui::drawTextInRect(bitmap.context(), c.text, ui::Rect::make(0, 0, 320, 480), font,
                       ui::LineBreakMode::WordWrap, ui::TextAlignment::Left);
    EXPECT_LT(plat::threadCpuSeconds() - start, 0.1) << c.name;
    EXPECT_GT(size.height, 0) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("Invalid UTF-8"), std::string::npos) << c.name;
  }
  EXPECT_EQ(ui::sizeWithFont(repeatedText(acute, 40, "a"), font),
            ui::sizeWithFont(repeatedText(acute, 30, "a"), font))
      << "marks past 30 are left out";
  const auto wrappedHeight = [&](std::size_t words) {
    return ui::sizeWithFont(repeatedText("wide ", words), font, ui::Size{300, 1e9},
                            ui::LineBreakMode::WordWrap)
        .height;
  };
  EXPECT_LT(wrappedHeight(1000), wrappedHeight(3000));
  EXPECT_EQ(wrappedHeight(3000), wrappedHeight(4000)) << "past 8 KiB nothing more is laid out";
}

// A text measured for a cell as tall as it is (a label that grows with its text), or drawn in a box
// as tall as that, shows every line of what is under the byte bound: a forum post of 300 short lines
// ended at its 256th. A CR LF is one line break, and a text measured on one line is laid out as far
// as 2,048 points of it reach.
TEST(UiText, ABoxWithoutABottomShowsEveryLineUnderTheByteBound) {
  const ui::Font font = ui::Font::systemFont(14);
  const auto height = [&](const std::string& text) {
    return ui::sizeWithFont(text, font, ui::Size{300, std::numeric_limits<float>::max()},
                            ui::LineBreakMode::TailTruncation)
        .height;
  };
  const auto lines = [](std::size_t count, const char* lineBreak) {
    return repeatedText(std::string("a") + lineBreak, count - 1) + "a";
  };
  // A line's height, to a thousandth of a point (a measure is rounded up to a whole point).
  const double lineHeight = height(lines(1000, "\n")) / 1000;
  const auto linesHigh = [&](std::size_t count) { return std::ceil(count * lineHeight - 1e-9); };
  for (const std::size_t count : {std::size_t{300}, std::size_t{4096}})
    EXPECT_NEAR(height(lines(count, "\n")), linesHigh(count), 1 + count * 0.001) << count << " lines";
  for (const char* lineBreak : {"\r", "\r\n", "\u2028", "\u2029"})
    EXPECT_EQ(height(lines(1500, lineBreak)), height(lines(1500, "\n"))) << static_cast<int>(lineBreak[0]);
  EXPECT_NEAR(height(repeatedText("\n", UI_MAXIMUM_LAID_OUT_TEXT_BYTES)),
              linesHigh(UI_MAXIMUM_LAID_OUT_TEXT_BYTES + 1), 10);
  ui::BitmapContext bitmap(ui::Size{300, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  EXPECT_EQ(ui::drawTextInRect(bitmap.context(), lines(4096, "\n"), ui::Rect::make(0, 0, 300, 1e6), font,
                               ui::LineBreakMode::WordWrap, ui::TextAlignment::Left)
                .height,
            height(lines(4096, "\n")));

  const double oneLine = ui::sizeWithFont(repeatedText("wide\t", 1000), font).width;
  EXPECT_GT(oneLine, 2048);
  EXPECT_LT(oneLine, 3 * 2048);
}

// What Pango shows of the whole text on one line of the width, ellipsized as the mode says, drawn
// where a box draws its first line: the reference for a box that lays out only what it shows.
std::vector<std::uint8_t> wholeTextOnOneLine(const std::string& text, ui::Font font, double width,
                                             PangoEllipsizeMode ellipsis) {
  ui::BitmapContext bitmap(ui::Size{width, 30}, 1.0, ui::BitmapContext::Origin::TopLeft);
  PangoLayout* layout = pango_layout_new(ui::TextFonts::context());
  PangoFontDescription* description = ui::TextFonts::describe(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_ellipsize(layout, ellipsis);
  pango_layout_set_height(layout, -1);
  cairo_t* cairo = bitmap.context().cairo();
  cairo_set_source_rgba(cairo, 0, 0, 0, 1);
  PangoLayoutIter* line = pango_layout_get_iter(layout);
  PangoRectangle logical;
  pango_layout_iter_get_line_extents(line, nullptr, &logical);
  cairo_move_to(cairo, static_cast<double>(logical.x) / PANGO_SCALE,
                static_cast<double>(pango_layout_iter_get_baseline(line)) / PANGO_SCALE);
  pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(line));
  pango_layout_iter_free(line);
  g_object_unref(layout);
  return bitmap.makeImage()->rgba();
}

// A one-line box lays out only what it shows (the start of the first paragraph, and its end for
// head and middle truncation), and shows what the whole text shows.
TEST(UiText, OneLineShowsWhatTheWholeTextShows) {
  const std::string words = repeatedText("the ball curls past a wall of defenders into the corner ", 30);
  const std::string marks = repeatedText("a\u0301\u0323 bo\u0302 ", 200);
  const struct {
    const char* name;
    std::string text;
  } texts[] = {
      {"a paragraph, then more", words + "\n" + words},
      {"a paragraph, a CR LF, then more", words + "\r\n" + words},
      {"short paragraphs", repeatedText("a goal\n", 300)},
      {"letters with marks", marks + "\u2028" + marks},
  };
  const ui::Font font = ui::Font::systemFont(17);
  for (const auto& text : texts) {
    for (const auto& [mode, ellipsis] :
         {std::pair{ui::LineBreakMode::TailTruncation, PANGO_ELLIPSIZE_END},
          std::pair{ui::LineBreakMode::HeadTruncation, PANGO_ELLIPSIZE_START},
          std::pair{ui::LineBreakMode::MiddleTruncation, PANGO_ELLIPSIZE_MIDDLE}}) {
      ui::BitmapContext bitmap(ui::Size{150, 30}, 1.0, ui::BitmapContext::Origin::TopLeft);
      bitmap.context().setFillColour(ui::Colour::black());
      ui::drawTextInRect(bitmap.context(), text.text, ui::Rect::make(0, 0, 150, 30), font, mode,
                         ui::TextAlignment::Left, 1);
      EXPECT_EQ(bitmap.makeImage()->rgba(), wholeTextOnOneLine(text.text, font, 150, ellipsis))
          << text.name << ", mode " << static_cast<int>(mode);
    }
  }
  // Tabs stand where they stand in the whole line: at its tail, the same.
  const std::string tabbed = repeatedText("the\tball\tcurls\tpast\ta\twall\t", 40);
  ui::BitmapContext bitmap(ui::Size{150, 30}, 1.0, ui::BitmapContext::Origin::TopLeft);
  bitmap.context().setFillColour(ui::Colour::black());
  ui::drawTextInRect(bitmap.context(), tabbed, ui::Rect::make(0, 0, 150, 30), font,
                     ui::LineBreakMode::TailTruncation, ui::TextAlignment::Left, 1);
  EXPECT_EQ(bitmap.makeImage()->rgba(), wholeTextOnOneLine(tabbed, font, 150, PANGO_ELLIPSIZE_END));
}

// A font size of 1e9 overflowed Pango's units; sizes keep between 1 and 512 points.
TEST(UiText, FontSizesKeepWithinTheirBounds) {
  const auto height = [](double points) {
    return ui::sizeWithFont("Goal", ui::Font::systemFont(points)).height;
  };
  EXPECT_EQ(height(1e9), height(512));
  EXPECT_EQ(height(std::numeric_limits<double>::infinity()), height(1));
  EXPECT_EQ(height(std::nan("")), height(1));
  EXPECT_EQ(height(-20), height(1));
  EXPECT_GT(height(512), 500);
  EXPECT_LT(height(512), 700);
  const ui::Size huge =
      ui::sizeWithFont("Goal", ui::Font::systemFont(14), ui::Size{1e12, 1e12}, ui::LineBreakMode::WordWrap);
  EXPECT_EQ(huge, ui::sizeWithFont("Goal", ui::Font::systemFont(14))) << "a width past Pango's units";
}

}  // namespace
