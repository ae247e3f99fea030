// The first layout and a reused one of the longest texts a label or a page paragraph lays out (8 KiB:
// one unbroken word, ordinary words, one-letter words; a page paragraph of 100,000 characters
// without a space) against a bare Pango layout that shapes the same text on one line, unwrapped. A
// first layout must stay within 16 ms; compare it with the bare layout as a ratio.
//
// Separators/WAY/SHAPE/BYTES: letters split by tabs, line feeds, carriage returns, CR LF or all of
// them in turn, 8 KiB, 100 KB and 8 MB long, shown the four ways a text is shown (one line cut at
// its tail, as banners and notices show a name; a label of as many lines as fit; the height measured
// for a cell as tall as its text; the width measured on one line), against the same way with the
// reference: letters split by spaces, as long (Separators/WAY/Spaces/BYTES).
#include <benchmark/benchmark.h>
#include <pango/pango.h>

#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/core/config.h"
#include "platform/ui/drawing/BitmapContext.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/text/TextFonts.h"
#include "tests/support/SeparatedText.h"

namespace {

enum Shape : int { UnbrokenWord, OrdinaryWords, OneLetterWords, PageWithoutSpaces };

std::string textOf(Shape shape) {
  constexpr std::size_t kBytes = UI_MAXIMUM_LAID_OUT_TEXT_BYTES;
  static const char* const kWords[] = {"the", "ball",      "curls", "past",    "a",    "wall",
                                       "of",  "defenders", "into",  "corner,", "goal!"};
  std::string text;
  switch (shape) {
    case UnbrokenWord:
      for (std::size_t i = 0; i < kBytes; ++i) text += static_cast<char>('a' + i * 7 % 26);
      break;
    case OrdinaryWords:
      for (std::size_t i = 0; text.size() + 10 < kBytes; ++i) text += std::string(kWords[i % 11]) + " ";
      break;
    case OneLetterWords:
      while (text.size() + 2 <= kBytes) text += "a ";
      break;
    case PageWithoutSpaces:
      for (std::size_t i = 0; i < 100000; ++i) text += static_cast<char>('a' + i * 7 % 26);
      break;
  }
  return text;
}

// A label as the banner shows one: one line, truncated at its tail; or as many lines as fit.
void labelLayout(benchmark::State& state, Shape shape, int lines, bool reused) {
  const double width = static_cast<double>(state.range(0));
  const std::string text = textOf(shape);
  ui::BitmapContext bitmap(ui::Size{320, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  const ui::Rect frame = ui::Rect::make(0, 0, width, lines == 1 ? 21 : 480);
  auto make = [&] {
    auto label = ns::make<ui::Label>(frame);
    label->setNumberOfLines(lines);
    if (lines != 1) label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    label->setText(text);
    return label;
  };
  auto kept = make();
  kept->drawRect(bitmap.context(), kept->bounds());
  for (auto _ : state) {
    if (reused) {
      kept->drawRect(bitmap.context(), kept->bounds());
    } else {
      auto label = make();
      label->drawRect(bitmap.context(), label->bounds());
    }
  }
}

// A page paragraph as the web view draws it: 14 points, word wrap, the page's width less margins,
// down to the bottom of a 480-point view or of a whole scrolled page.
void paragraphLayout(benchmark::State& state, Shape shape, double height, bool reused) {
  const double width = static_cast<double>(state.range(0));
  const std::string text = textOf(shape);
  ui::BitmapContext bitmap(ui::Size{320, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  const ui::Rect area = ui::Rect::make(0, 0, width, height);
  const ui::Font font = ui::Font::systemFont(14);
  ui::TextBlock kept;
  kept.draw(bitmap.context(), text, area, font, ui::LineBreakMode::WordWrap, ui::TextAlignment::Left);
  for (auto _ : state) {
    if (reused) {
      benchmark::DoNotOptimize(kept.draw(bitmap.context(), text, area, font, ui::LineBreakMode::WordWrap,
                                         ui::TextAlignment::Left));
    } else {
      ui::TextBlock block;
      benchmark::DoNotOptimize(block.draw(bitmap.context(), text, area, font, ui::LineBreakMode::WordWrap,
                                          ui::TextAlignment::Left));
    }
  }
}

// The reference: Pango shaping the laid-out part of the text on one line, no wrapping, no drawing.
void bareShaping(benchmark::State& state, Shape shape) {
  std::string text = textOf(shape);
  text.resize(std::min<std::size_t>(text.size(), UI_MAXIMUM_LAID_OUT_TEXT_BYTES));
  PangoFontDescription* description = ui::TextFonts::describe(ui::Font::systemFont(14));
  for (auto _ : state) {
    PangoLayout* layout = pango_layout_new(ui::TextFonts::context());
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    benchmark::DoNotOptimize(logical);
    g_object_unref(layout);
  }
  pango_font_description_free(description);
}

void separatedLayout(benchmark::State& state, test_support::TextWay way, const std::string& text) {
  ui::BitmapContext bitmap(ui::Size{320, 480}, 1.0, ui::BitmapContext::Origin::TopLeft);
  for (auto _ : state) test_support::showText(way, text, bitmap);
}

const bool kSeparatorsRegistered = [] {
  std::vector<test_support::Separators> shapes{test_support::kSpaces};
  for (const test_support::Separators& separators : test_support::lineBreaksAndTabs()) shapes.push_back(separators);
  for (const std::size_t bytes : {std::size_t{8192}, std::size_t{100000}, std::size_t{8000000}}) {
    for (const test_support::NamedTextWay& way : test_support::kTextWays) {
      for (const test_support::Separators& separators : shapes) {
        const std::string name =
            std::string("Separators/") + way.name + "/" + separators.name + "/" + std::to_string(bytes);
        benchmark::RegisterBenchmark(name.c_str(), separatedLayout, way.way,
                                     test_support::separatedLetters(separators, bytes))
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

// A paragraph's box: down a 480-point view, or down a whole scrolled page.
constexpr double kPageView = 464;
constexpr double kScrolledPage = 1e6;

}  // namespace

BENCHMARK_CAPTURE(bareShaping, UnbrokenWord, UnbrokenWord)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareShaping, OrdinaryWords, OrdinaryWords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareShaping, OneLetterWords, OneLetterWords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelLayout, First_UnbrokenWord, UnbrokenWord, 1, false)
    ->Arg(40)
    ->Arg(100)
    ->Arg(320)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelLayout, First_OrdinaryWords, OrdinaryWords, 1, false)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelLayout, First_OneLetterWords, OneLetterWords, 1, false)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelLayout, Reused_UnbrokenWord, UnbrokenWord, 1, true)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelLayout, WrappedFirst_UnbrokenWord, UnbrokenWord, 0, false)
    ->Arg(40)
    ->Arg(100)
    ->Arg(320)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelLayout, WrappedFirst_OrdinaryWords, OrdinaryWords, 0, false)
    ->Arg(40)
    ->Arg(320)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelLayout, WrappedFirst_OneLetterWords, OneLetterWords, 0, false)
    ->Arg(40)
    ->Arg(320)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelLayout, WrappedReused_UnbrokenWord, UnbrokenWord, 0, true)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, First_UnbrokenWord, UnbrokenWord, kPageView, false)
    ->Arg(40)
    ->Arg(100)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, First_OrdinaryWords, OrdinaryWords, kPageView, false)
    ->Arg(40)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, First_OneLetterWords, OneLetterWords, kPageView, false)
    ->Arg(40)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, First_PageWithoutSpaces, PageWithoutSpaces, kPageView, false)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, ScrolledFirst_UnbrokenWord, UnbrokenWord, kScrolledPage, false)
    ->Arg(40)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, ScrolledFirst_OrdinaryWords, OrdinaryWords, kScrolledPage, false)
    ->Arg(40)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, ScrolledFirst_OneLetterWords, OneLetterWords, kScrolledPage, false)
    ->Arg(40)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, ScrolledFirst_PageWithoutSpaces, PageWithoutSpaces, kScrolledPage, false)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paragraphLayout, Reused_PageWithoutSpaces, PageWithoutSpaces, kPageView, true)
    ->Arg(304)
    ->Unit(benchmark::kMillisecond);
