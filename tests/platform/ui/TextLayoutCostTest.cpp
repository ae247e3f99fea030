// The time text takes to lay out: one unbroken 8 KiB word (the longest text laid out) in labels and
// wrapped paragraphs of several widths, where Pango's time grew with the word's length squared, and
// a label drawn again, which reuses its layout.
#include <gtest/gtest.h>

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/plat/threads/ThreadTime.h"
#include "platform/ui/core/config.h"
#include "platform/ui/drawing/BitmapContext.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"

namespace {

// Letters only: no break opportunity anywhere.
std::string longWord() {
  std::string word;
  for (int i = 0; i < UI_MAXIMUM_LAID_OUT_TEXT_BYTES; ++i) word += static_cast<char>('a' + i * 7 % 26);
  return word;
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
  const std::string word = longWord();
  const ui::Font font = ui::Font::systemFont(17);
  ui::sizeWithFont("warm up", font);
  ui::BitmapContext bitmap(ui::Size{320, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  for (const Width& width : kWidths) {
    // A label as the banner shows one: one line, truncated at its tail (whole seconds at 40 points).
    auto label = ns::make<ui::Label>(ui::Rect::make(0, 0, width.points, 21));
    label->setText(word);
    double start = plat::threadCpuSeconds();
    label->drawRect(bitmap.context(), label->bounds());
    EXPECT_LT(plat::threadCpuSeconds() - start, kLabelSeconds) << "label " << width.points << " points wide";

    for (ui::LineBreakMode mode : {ui::LineBreakMode::WordWrap, ui::LineBreakMode::TailTruncation}) {
      start = plat::threadCpuSeconds();
      const ui::Size drawn = ui::drawTextInRect(bitmap.context(), word, ui::Rect::make(0, 0, width.points, 480), font,
                                                mode, ui::TextAlignment::Left);
      EXPECT_LT(plat::threadCpuSeconds() - start, width.paragraphSeconds)
          << "paragraph " << width.points << " points wide, mode " << static_cast<int>(mode);
      EXPECT_GT(drawn.height, 400) << "the box is filled";
      EXPECT_LE(drawn.width, width.points);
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
