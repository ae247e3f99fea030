// Text measured by Pango through the private DejaVu configuration: sizes grow with the text and the
// font, wrapping keeps to the width and the whole lines that fit, truncation keeps to the width, and
// a layout measured for a scale-2 drawing is the scale-1 layout doubled.
#include <gtest/gtest.h>

#include "ui/BitmapContext.h"
#include "ui/TextDrawing.h"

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
  ui::drawTextInRect(bitmap.context(), "Who's playing", ui::Rect::make(0, 0, 200, 30), ui::Font::systemFont(17),
                     ui::LineBreakMode::TailTruncation, ui::TextAlignment::Center, 1);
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

}  // namespace
