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
#include "platform/ui/text/TextFonts.h"

namespace ui {
namespace {

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

constexpr std::size_t kMaximumTextBytes = UI_MAXIMUM_LAID_OUT_TEXT_BYTES;
// Combining marks left out are read too, but no further than a few times the bound: a layout depends
// on this many bytes of a text at most.
constexpr std::size_t kMostBytesRead = 4 * kMaximumTextBytes;
// Unicode's stream-safe form: no character carries more than 30 combining marks in a row. Shaping a
// character with thousands of them takes time that grows with their square.
constexpr int kMaximumCombiningMarks = 30;
// Pango units are ints of 1/1024 point: lengths beyond this many points would overflow them.
constexpr double kMaximumPangoPoints = 1e6;
// A wrapped text's runs of more than this many characters that offer no line break get a break
// opportunity (a zero-width space) after every piece of them that fits a line in the widest letters
// (the font's size), kLongestRunPiece at most: on every line it wraps, Pango looks for a word break
// through the rest of the word, so one 8 KiB word took seconds in a narrow box, and a line it must
// cut inside a word costs it twice one it breaks at an opportunity. No ordinary word is this long.
constexpr int kLongestUnbrokenRun = 64;
constexpr int kLongestRunPiece = 16;
constexpr char kZeroWidthSpace[] = "\u200b";

double toPoints(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int toPango(double points) {
  if (!std::isfinite(points)) return 0;
  return static_cast<int>(
      std::lround(std::clamp(points, -kMaximumPangoPoints, kMaximumPangoPoints) * PANGO_SCALE));
}

// The text as it is laid out: up to its first zero byte (where Pango would end it), at most
// kMaximumTextBytes, cut before a character, and at most kMaximumCombiningMarks combining marks on
// any one character (the rest are left out). A byte that is not UTF-8 becomes U+FFFD here rather than
// in Pango, which warns on every layout of it. So the layout's text is this text, byte for byte, and
// the long-run breaks below see all of it.
std::string laidOutText(const std::string& text) {
  static constexpr std::string_view kReplacement = "\uFFFD";
  std::string kept;
  int marksInARow = 0;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  const char* const lastRead = text.data() + std::min(text.size(), kMostBytesRead);
  while (at < end && at < lastRead && *at != '\0') {
    const gunichar character = g_utf8_get_char_validated(at, end - at);
    const bool valid = character != static_cast<gunichar>(-1) && character != static_cast<gunichar>(-2);
    const char* next = valid ? g_utf8_next_char(at) : at + 1;
    const std::string_view shown = valid ? std::string_view(at, static_cast<std::size_t>(next - at)) : kReplacement;
    const bool mark = valid && g_unichar_combining_class(character) != 0;
    marksInARow = mark ? marksInARow + 1 : 0;
    if (marksInARow <= kMaximumCombiningMarks) {
      if (kept.size() + shown.size() > kMaximumTextBytes) break;
      kept += shown;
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

// The layout's text (laidOutText's: valid UTF-8 without a zero byte) with a zero-width space after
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
  if (longest < static_cast<std::size_t>(kLongestUnbrokenRun)) return std::nullopt;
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
    const bool tooLong = end - start > static_cast<std::size_t>(kLongestUnbrokenRun);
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

// The font's size in points, 1 at least (a size that is no number is 1).
double pointsOf(Font font) { return std::isfinite(font.pointSize) ? std::max(font.pointSize, 1.0) : 1.0; }

// How many letters of a long run go between two break opportunities: as many as fit the width in
// letters as wide as the font's size, at least one.
std::size_t runPiece(double width, Font font) {
  return static_cast<std::size_t>(
      std::clamp(std::floor(std::min(width, kMaximumPangoPoints) / pointsOf(font)), 1.0,
                 static_cast<double>(kLongestRunPiece)));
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
    if (mode != LineBreakMode::CharacterWrap) {
      if (const std::optional<std::string> broken =
              withBreaksInLongRuns(layout.get(), bounded.size(), runPiece(width, font))) {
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

// How many lines of the font can fit in the height, with a line to spare; at most `maximumLines`
// when that is set. Every line of a text has the font's height (one face, no fallback fonts).
int linesThatCanFit(Font font, double height, int maximumLines) {
  constexpr double kUnbounded = 1e6;
  const Layout line = makeLayout("X", font, 0, LineBreakMode::Clip);
  PangoRectangle logical;
  pango_layout_get_extents(line.get(), nullptr, &logical);
  const double lineHeight = toPoints(logical.height);
  double lines = lineHeight > 0 && std::isfinite(height) ? std::floor(std::max(0.0, height) / lineHeight) + 2
                                                         : kUnbounded;
  if (maximumLines > 0) lines = std::min(lines, static_cast<double>(maximumLines));
  return static_cast<int>(std::clamp(lines, 1.0, kUnbounded));
}

// The start of the text of about `bytes`, cut before a character.
std::string textStart(const std::string& text, std::size_t bytes) {
  std::size_t cut = std::min(bytes, text.size());
  for (int back = 0; back < 3 && cut > 0 && cut < text.size() && (text[cut] & 0xC0) == 0x80; ++back) --cut;
  return text.substr(0, cut);
}

// The text wrapped at the width, or only a start of it that holds more than `lines` lines: Pango's
// time grows with the lines it wraps (an 8 KiB text makes 2,000 lines in a narrow label), and every
// line of such a start but its last is a line of the whole text. The first start has room for the
// lines in the narrowest letters (a quarter of the font's size); starts grow by what the lines of
// the last one took.
Layout wrapLines(const std::string& text, Font font, double width, LineBreakMode mode, int lines) {
  const double lineLetters = std::min(width, kMaximumPangoPoints) / pointsOf(font) * 4 + 1;
  const double firstStart = std::ceil(lineLetters * (lines + 1));
  for (auto bytes = static_cast<std::size_t>(std::min(firstStart, static_cast<double>(text.size())));
       bytes < text.size();) {
    Layout start = makeLayout(textStart(text, bytes), font, width, mode);
    if (!start) return start;
    const int wrapped = pango_layout_get_line_count(start.get());
    if (wrapped > lines) return start;
    // A quarter more than the lines wrapped so far promise, and at least twice as much.
    const double promised = static_cast<double>(bytes) * (lines + 1) / std::max(wrapped, 1) * 1.25;
    bytes = static_cast<std::size_t>(
        std::min(std::max(promised, 2.0 * static_cast<double>(bytes)), static_cast<double>(text.size())));
  }
  return makeLayout(text, font, width, mode);
}

// The text wrapped at the area's width (none for 0) and how many of its lines are shown: the whole
// lines that fit in the height, at most `maximumLines` when that is set; a truncating mode ellipsizes
// the last of them. A truncating layout is ellipsized from the start after the lines that can fit,
// and another holds only a start of a long text (wrapLines), so that Pango wraps little more than it
// shows.
struct WrappedText {
  Layout layout;
  int lines = 0;
};

WrappedText wrapInArea(const std::string& text, Font font, Size area, LineBreakMode mode, int maximumLines) {
  const int canFit = area.width > 0 ? linesThatCanFit(font, area.height, maximumLines) : 1;
  Layout layout = area.width > 0 && !truncates(mode) ? wrapLines(text, font, area.width, mode, canFit)
                                                     : makeLayout(text, font, area.width, mode);
  if (!layout) return {};
  if (area.width > 0 && truncates(mode)) keepLines(layout.get(), canFit, mode);
  const int lines = linesThatFit(layout.get(), area.height, maximumLines);
  keepLines(layout.get(), lines, mode);
  return {std::move(layout), lines};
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
  const WrappedText wrapped = wrapInArea(laidOutText(text), font, constraint, mode, 0);
  if (!wrapped.layout) return Size{};
  return measure(wrapped.layout.get(), wrapped.lines);
}

struct TextBlock::Laid {
  std::string read;  // the part of the text read (kMostBytesRead): a text from outside may be megabytes long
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
  const std::string_view read = std::string_view(text).substr(0, kMostBytesRead);
  if (!laid_ || !laid_->isFor(read, font, rect.size, mode, alignment, maximumLines)) {
    const std::string bounded = laidOutText(text);
    const bool oneLine = mode == LineBreakMode::Clip && maximumLines == 1;
    WrappedText wrapped =
        wrapInArea(bounded, font, Size{oneLine ? 0 : rect.size.width, rect.size.height}, mode, maximumLines);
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
