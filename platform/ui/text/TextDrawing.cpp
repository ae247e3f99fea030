// Text layout with Pango: measuring and drawing.
#include "platform/ui/text/TextDrawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/ui/core/config.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/text/TextFonts.h"

namespace ui {
namespace {

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

constexpr std::size_t kMaximumTextBytes = UI_MAXIMUM_LAID_OUT_TEXT_BYTES;
// Unicode's stream-safe form: no character carries more than 30 combining marks in a row. Shaping a
// character with thousands of them takes time that grows with their square.
constexpr int kMaximumCombiningMarks = 30;
// Pango units are ints of 1/1024 point: lengths beyond this many points would overflow them.
constexpr double kMaximumPangoPoints = 1e6;

double toPoints(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int toPango(double points) {
  if (!std::isfinite(points)) return 0;
  return static_cast<int>(
      std::lround(std::clamp(points, -kMaximumPangoPoints, kMaximumPangoPoints) * PANGO_SCALE));
}

// The text as it is laid out: at most kMaximumTextBytes, cut before a character, and at most
// kMaximumCombiningMarks combining marks on any one character (the rest are left out). Bytes that are
// not UTF-8 are kept as they are.
std::string laidOutText(const std::string& text) {
  std::string kept;
  int marksInARow = 0;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  // Marks left out are read too, but no further than a few times the bound.
  const char* const lastRead = text.data() + std::min(text.size(), 4 * kMaximumTextBytes);
  while (at < end && at < lastRead) {
    const gunichar character = g_utf8_get_char_validated(at, end - at);
    const bool valid = character != static_cast<gunichar>(-1) && character != static_cast<gunichar>(-2);
    const char* next = valid ? g_utf8_next_char(at) : at + 1;
    const bool mark = valid && g_unichar_combining_class(character) != 0;
    marksInARow = mark ? marksInARow + 1 : 0;
    if (marksInARow <= kMaximumCombiningMarks) {
      if (kept.size() + static_cast<std::size_t>(next - at) > kMaximumTextBytes) break;
      kept.append(at, next);
    }
    at = next;
  }
  return kept;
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

// A layout of the text in the font; with a width (> 0) it wraps as the mode says.
Layout makeLayout(const std::string& text, Font font, double width, LineBreakMode mode) {
  PangoContext* context = TextFonts::context();
  if (context == nullptr) return nullptr;
  Layout layout(pango_layout_new(context));
  PangoFontDescription* description = TextFonts::describe(font);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  const std::string bounded = laidOutText(text);
  pango_layout_set_text(layout.get(), bounded.c_str(), static_cast<int>(bounded.size()));
  if (width > 0) {
    pango_layout_set_width(layout.get(), toPango(width));
    pango_layout_set_wrap(layout.get(),
                          mode == LineBreakMode::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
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

// How many whole lines fit in the height (at least one), and at most `maximumLines` when that is set.
int linesThatFit(PangoLayout* layout, double height, int maximumLines) {
  const std::vector<double> bottoms = lineBottoms(layout);
  int lines = 1;
  while (lines < static_cast<int>(bottoms.size()) &&
         bottoms[static_cast<std::size_t>(lines)] <= height + 1e-9)
    ++lines;
  if (maximumLines > 0) lines = std::min(lines, maximumLines);
  return lines;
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

}  // namespace

Size sizeWithFont(const std::string& text, Font font) {
  Layout layout = makeLayout(text, font, 0, LineBreakMode::Clip);
  if (!layout) return Size{};
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  return measure(layout.get(), 1);
}

Size sizeWithFont(const std::string& text, Font font, double width, LineBreakMode mode) {
  Layout layout = makeLayout(text, font, 0, mode);
  if (!layout) return Size{};
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  if (truncates(mode) && width > 0) {
    pango_layout_set_width(layout.get(), toPango(width));
    keepLines(layout.get(), 1, mode);
  }
  Size size = measure(layout.get(), 1);
  size.width = std::min(size.width, width);
  return size;
}

Size sizeWithFont(const std::string& text, Font font, Size constraint, LineBreakMode mode) {
  Layout layout = makeLayout(text, font, constraint.width, mode);
  if (!layout) return Size{};
  const int lines = linesThatFit(layout.get(), constraint.height, 0);
  keepLines(layout.get(), lines, mode);
  return measure(layout.get(), lines);
}

Size drawTextInRect(Context& context, const std::string& text, const Rect& rect, Font font,
                    LineBreakMode mode, TextAlignment alignment, int maximumLines) {
  const bool oneLine = mode == LineBreakMode::Clip && maximumLines == 1;
  Layout layout = makeLayout(text, font, oneLine ? 0 : rect.size.width, mode);
  if (!layout || rect.size.width <= 0) return Size{};
  const int lines = linesThatFit(layout.get(), rect.size.height, maximumLines);
  keepLines(layout.get(), lines, mode);
  pango_layout_set_alignment(layout.get(), alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                           : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                               : PANGO_ALIGN_LEFT);
  cairo_t* cairo = context.cairo();
  cairo_save(cairo);
  cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  cairo_clip(cairo);
  cairo_move_to(cairo, rect.origin.x, rect.origin.y);
  context.setSourceToFill();
  // Only the lines kept: a wrapping layout may hold more than fit.
  PangoLayoutIter* iterator = pango_layout_get_iter(layout.get());
  int line = 0;
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
    const int baseline = pango_layout_iter_get_baseline(iterator);
    cairo_move_to(cairo, rect.origin.x + toPoints(logical.x), rect.origin.y + toPoints(baseline));
    pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(iterator));
  } while (++line < lines && pango_layout_iter_next_line(iterator));
  pango_layout_iter_free(iterator);
  cairo_restore(cairo);
  return measure(layout.get(), lines);
}

Size drawTextAtPoint(Context& context, const std::string& text, Point point, Font font) {
  const Size size = sizeWithFont(text, font);
  return drawTextInRect(context, text, Rect{point, size}, font, LineBreakMode::Clip, TextAlignment::Left, 1);
}

}  // namespace ui
