// Text layout with Pango: measuring and drawing.
#include "platform/ui/text/TextDrawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/core/config.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/text/ShownText.h"
#include "platform/ui/text/TextFonts.h"

namespace ui {
namespace {

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Pango units are ints of 1/1024 point: lengths beyond this many points would overflow them.
constexpr double kMaximumPangoPoints = 1e6;
// A wrapped text's runs of more than kLongestUnbrokenRun characters that offer no line break get a
// break opportunity (a zero-width space) after every piece of them that fits a line in the widest
// letters (the font's size), kLongestRunPiece at most: on every line it wraps, Pango looks for a word
// break through the rest of the word, so one 8 KiB word took seconds in a narrow box, and a line it
// must cut inside a word costs it twice one it breaks at an opportunity. No ordinary word is this long.
constexpr int kLongestRunPiece = 16;
constexpr char kZeroWidthSpace[] = "\u200b";
// A text under the byte bound (config.h) holds at most one line more than its bytes: a box without a
// bottom shows all of it.
constexpr int kMostLines = UI_MAXIMUM_LAID_OUT_TEXT_BYTES + 1;
// A long text is first wrapped for at most this many lines (a screen's height of them and more), and
// then for as many as those promise.
constexpr int kFirstStartLines = 64;

double toPoints(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int toPango(double points) {
  if (!std::isfinite(points)) return 0;
  return static_cast<int>(
      std::lround(std::clamp(points, -kMaximumPangoPoints, kMaximumPangoPoints) * PANGO_SCALE));
}

bool truncates(LineBreakMode mode) {
  return mode == LineBreakMode::HeadTruncation || mode == LineBreakMode::TailTruncation ||
         mode == LineBreakMode::MiddleTruncation;
}

PangoEllipsizeMode ellipsisFor(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::HeadTruncation:
      return PANGO_ELLIPSIZE_START;
    case LineBreakMode::MiddleTruncation:
      return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TailTruncation:
      return PANGO_ELLIPSIZE_END;
    default:
      return PANGO_ELLIPSIZE_NONE;
  }
}

// The layout's text (shownText's: valid UTF-8 without a zero byte) with a zero-width space after
// every `piece` characters of each run of more than kLongestUnbrokenRun that offers no line break;
// nothing when there is no such run.
std::optional<std::string> withBreaksInLongRuns(PangoLayout* layout, std::size_t length, std::size_t piece) {
  const char* text = pango_layout_get_text(layout);
  // Such a run has at least as many bytes without a space; ordinary text has none and is left as it is.
  std::size_t longest = 0;
  for (std::size_t index = 0, run = 0; index < length; ++index) {
    run = g_ascii_isspace(text[index]) ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  if (longest < kLongestUnbrokenRun) return std::nullopt;
  std::vector<const char*> characters;
  for (const char* at = text; at < text + length; at = g_utf8_next_char(at)) characters.push_back(at);
  characters.push_back(text + length);
  std::vector<PangoLogAttr> breaks(characters.size());
  pango_get_log_attrs(text, static_cast<int>(length), -1,
                      pango_context_get_language(pango_layout_get_context(layout)), breaks.data(),
                      static_cast<int>(breaks.size()));
  // breaks[index] tells whether a line may break before character index. A break goes only before a
  // character that starts a letter with its marks: a mark after it would have nothing to sit on.
  const std::size_t count = characters.size() - 1;
  std::string broken;
  for (std::size_t start = 0, end = 0; start < count; start = end) {
    end = start + 1;
    while (end < count && !breaks[end].is_line_break) ++end;
    const bool tooLong = end - start > kLongestUnbrokenRun;
    for (std::size_t index = start, sinceBreak = 0; index < end; ++index, ++sinceBreak) {
      if (tooLong && sinceBreak >= piece && breaks[index].is_cursor_position) {
        broken += kZeroWidthSpace;
        sinceBreak = 0;
      }
      broken.append(characters[index], characters[index + 1]);
    }
  }
  if (broken.size() == length) return std::nullopt;
  return broken;
}

// How many letters of a long run go between two break opportunities: as many as fit the width in
// letters as wide as the font's size, at least one.
std::size_t runPiece(double width, Font font) {
  return static_cast<std::size_t>(
      std::clamp(std::floor(std::min(width, kMaximumPangoPoints) / TextFonts::laidOutPoints(font)), 1.0,
                 static_cast<double>(kLongestRunPiece)));
}

// A layout of a shown text (shownText's) in the font; with a width (> 0) it wraps as the mode says.
Layout makeLayout(const std::string& shown, Font font, double width, LineBreakMode mode) {
  PangoContext* context = TextFonts::context();
  if (context == nullptr) return nullptr;
  Layout layout(pango_layout_new(context));
  PangoFontDescription* description = TextFonts::describe(font);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  pango_layout_set_text(layout.get(), shown.c_str(), static_cast<int>(shown.size()));
  if (width > 0) {
    pango_layout_set_width(layout.get(), toPango(width));
    pango_layout_set_wrap(layout.get(),
                          mode == LineBreakMode::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    if (mode != LineBreakMode::CharacterWrap) {
      if (const std::optional<std::string> broken =
              withBreaksInLongRuns(layout.get(), shown.size(), runPiece(width, font))) {
        pango_layout_set_text(layout.get(), broken->c_str(), static_cast<int>(broken->size()));
      }
    }
  }
  return layout;
}

// The height of each line of the layout, top to bottom.
std::vector<double> lineBottoms(PangoLayout* layout) {
  std::vector<double> bottoms;
  PangoLayoutIter* iterator = pango_layout_get_iter(layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
    bottoms.push_back(toPoints(logical.y + logical.height));
  } while (pango_layout_iter_next_line(iterator));
  pango_layout_iter_free(iterator);
  return bottoms;
}

// How many whole lines fit in the height (at least one), and at most `maximumLines`.
int linesThatFit(PangoLayout* layout, double height, int maximumLines) {
  const std::vector<double> bottoms = lineBottoms(layout);
  int lines = 1;
  while (lines < static_cast<int>(bottoms.size()) &&
         bottoms[static_cast<std::size_t>(lines)] <= height + 1e-9)
    ++lines;
  return std::min(lines, maximumLines);
}

// Limits the layout to the lines, with the mode's ellipsis on the last one.
void keepLines(PangoLayout* layout, int lines, LineBreakMode mode) {
  if (!truncates(mode)) return;
  pango_layout_set_ellipsize(layout, ellipsisFor(mode));
  pango_layout_set_height(layout, -lines);
}

// The size of the first `lines` lines, rounded up.
Size measure(PangoLayout* layout, int lines) {
  double width = 0;
  double height = 0;
  PangoLayoutIter* iterator = pango_layout_get_iter(layout);
  int line = 0;
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
    PangoRectangle line_logical;
    pango_layout_line_get_extents(pango_layout_iter_get_line_readonly(iterator), nullptr, &line_logical);
    width = std::max(width, toPoints(line_logical.width));
    height = toPoints(logical.y + logical.height);
  } while (++line < lines && pango_layout_iter_next_line(iterator));
  pango_layout_iter_free(iterator);
  return Size{std::ceil(width - 1e-9), std::ceil(height - 1e-9)};
}

// How many lines of the font can fit in the height, with a line to spare; at most `maximumLines`
// when that is set, and kMostLines at most. Every line of a text has the font's height (one face, no
// fallback fonts).
int linesThatCanFit(Font font, double height, int maximumLines) {
  const Layout line = makeLayout("X", font, 0, LineBreakMode::Clip);
  PangoRectangle logical;
  pango_layout_get_extents(line.get(), nullptr, &logical);
  const double lineHeight = toPoints(logical.height);
  double lines = lineHeight > 0 && std::isfinite(height) ? std::floor(std::max(0.0, height) / lineHeight) + 2
                                                         : kMostLines;
  if (maximumLines > 0) lines = std::min(lines, static_cast<double>(maximumLines));
  return static_cast<int>(std::clamp(lines, 1.0, static_cast<double>(kMostLines)));
}

// Head and middle truncation show the end of the last line's paragraph.
bool showsEnd(LineBreakMode mode) {
  return mode == LineBreakMode::HeadTruncation || mode == LineBreakMode::MiddleTruncation;
}

// The text wrapped at the width, or only a start of it that holds more than the `lines` it shows
// (shownText): Pango's time grows with the lines it wraps, and every line of such a start but its last
// is a line of the whole text. A truncating mode keeps `lines` lines of each paragraph, the last one
// ellipsized; a start whose paragraph is ellipsized shows what the whole text shows too. The first
// start is for `lines` and one more, kFirstStartLines at most; the next is for as many lines as the
// last one's wrapped lines promise, a tenth more and at least twice as many (its letters were
// wider than the narrowest).
Layout wrapLines(std::string_view text, Font font, double width, LineBreakMode mode, int lines) {
  constexpr double kMostStartLines = 1e6;
  TextBox box{font, width, std::min(lines + 1, kFirstStartLines), true, showsEnd(mode)};
  for (;;) {
    const ShownText shown = shownText(text, box);
    Layout start = makeLayout(shown.text, font, width, mode);
    if (!start) return start;
    if (truncates(mode)) keepLines(start.get(), lines, mode);
    if (shown.whole) return start;
    const int wrapped = pango_layout_get_line_count(start.get());
    if (wrapped > lines || pango_layout_is_ellipsized(start.get())) return start;
    const double promised = static_cast<double>(box.lines) * (lines + 1) / std::max(wrapped, 1) * 1.1;
    box.lines = static_cast<int>(std::min(std::max(promised, 2.0 * box.lines), kMostStartLines));
  }
}

// The text in the area (wrapped at its width when `wraps`, else a line a paragraph) and how many of
// its lines are shown: the whole lines that fit in the height, at most `maximumLines` when that is
// set and kMostLines at most; a truncating mode ellipsizes the last of them. Only a start of a long
// text is laid out (wrapLines, shownText), so that Pango lays out little more than it shows.
struct WrappedText {
  Layout layout;
  int lines = 0;
};

WrappedText wrapInArea(std::string_view text, Font font, Size area, LineBreakMode mode, int maximumLines,
                       bool wraps) {
  const int canFit = linesThatCanFit(font, area.height, maximumLines);
  Layout layout =
      wraps ? wrapLines(text, font, area.width, mode, canFit)
            : makeLayout(shownText(text, TextBox{font, area.width, canFit, true, showsEnd(mode)}).text, font,
                         0, mode);
  if (!layout) return {};
  const int lines = linesThatFit(layout.get(), area.height, canFit);
  keepLines(layout.get(), lines, mode);
  return {std::move(layout), lines};
}

// A text on one line, its line breaks shown as characters, in a box of `width` (none: as wide as
// the text).
Layout oneLine(std::string_view text, Font font, double width, LineBreakMode mode) {
  Layout layout =
      makeLayout(shownText(text, TextBox{font, width, 1, false, showsEnd(mode)}).text, font, 0, mode);
  if (layout) pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  return layout;
}

}  // namespace

Size sizeWithFont(const std::string& text, Font font) {
  Layout layout = oneLine(text, font, 0, LineBreakMode::Clip);
  if (!layout) return Size{};
  return measure(layout.get(), 1);
}

Size sizeWithFont(const std::string& text, Font font, double width, LineBreakMode mode) {
  Layout layout = oneLine(text, font, width, mode);
  if (!layout) return Size{};
  if (truncates(mode) && width > 0) {
    pango_layout_set_width(layout.get(), toPango(width));
    keepLines(layout.get(), 1, mode);
  }
  Size size = measure(layout.get(), 1);
  size.width = std::min(size.width, width);
  return size;
}

Size sizeWithFont(const std::string& text, Font font, Size constraint, LineBreakMode mode) {
  const WrappedText wrapped = wrapInArea(text, font, constraint, mode, 0, constraint.width > 0);
  if (!wrapped.layout) return Size{};
  return measure(wrapped.layout.get(), wrapped.lines);
}

struct TextBlock::Laid {
  std::string read;  // the part of the text read (textBound): a text from outside may be megabytes long
  Font font;
  Size size;
  LineBreakMode mode;
  TextAlignment alignment;
  int maximumLines;
  WrappedText wrapped;
  Size drawn;

  bool isFor(std::string_view otherRead, Font otherFont, Size otherSize, LineBreakMode otherMode,
             TextAlignment otherAlignment, int otherMaximumLines) const {
    return size == otherSize && font == otherFont && mode == otherMode && alignment == otherAlignment &&
           maximumLines == otherMaximumLines && read == otherRead;
  }
};

TextBlock::TextBlock() = default;
TextBlock::~TextBlock() = default;
TextBlock::TextBlock(TextBlock&&) noexcept = default;
TextBlock& TextBlock::operator=(TextBlock&&) noexcept = default;

Size TextBlock::draw(Context& context, const std::string& text, const Rect& rect, Font font,
                     LineBreakMode mode, TextAlignment alignment, int maximumLines) {
  if (rect.size.width <= 0) return Size{};
  // Compared without laying out: drawing again costs only the drawing.
  const std::string_view read = textBound(text);
  if (!laid_ || !laid_->isFor(read, font, rect.size, mode, alignment, maximumLines)) {
    const bool oneLine = mode == LineBreakMode::Clip && maximumLines == 1;
    WrappedText wrapped = wrapInArea(read, font, rect.size, mode, maximumLines, !oneLine);
    Size drawn;
    if (wrapped.layout) {
      pango_layout_set_alignment(wrapped.layout.get(), alignment == TextAlignment::Center ? PANGO_ALIGN_CENTER
                                                       : alignment == TextAlignment::Right
                                                           ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_LEFT);
      drawn = measure(wrapped.layout.get(), wrapped.lines);
    }
    laid_ = std::make_unique<Laid>(
        Laid{std::string(read), font, rect.size, mode, alignment, maximumLines, std::move(wrapped), drawn});
  }
  PangoLayout* layout = laid_->wrapped.layout.get();
  if (layout == nullptr) return Size{};
  cairo_t* cairo = context.cairo();
  cairo_save(cairo);
  cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  cairo_clip(cairo);
  cairo_move_to(cairo, rect.origin.x, rect.origin.y);
  context.setSourceToFill();
  // Only the lines kept: a wrapping layout may hold more than fit.
  PangoLayoutIter* iterator = pango_layout_get_iter(layout);
  int line = 0;
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
    const int baseline = pango_layout_iter_get_baseline(iterator);
    cairo_move_to(cairo, rect.origin.x + toPoints(logical.x), rect.origin.y + toPoints(baseline));
    pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(iterator));
  } while (++line < laid_->wrapped.lines && pango_layout_iter_next_line(iterator));
  pango_layout_iter_free(iterator);
  cairo_restore(cairo);
  return laid_->drawn;
}

Size drawTextInRect(Context& context, const std::string& text, const Rect& rect, Font font,
                    LineBreakMode mode, TextAlignment alignment, int maximumLines) {
  return TextBlock().draw(context, text, rect, font, mode, alignment, maximumLines);
}

Size drawTextAtPoint(Context& context, const std::string& text, Point point, Font font) {
  const Size size = sizeWithFont(text, font);
  return drawTextInRect(context, text, Rect{point, size}, font, LineBreakMode::Clip, TextAlignment::Left, 1);
}

}  // namespace ui
