// Measuring and drawing text (the platform's string drawing additions), laid out by Pango over cairo
// with the interface's fonts (TextFonts). Sizes are in points and rounded up to whole points, as the
// platform reports them; a line's height is the font's line height.
//
// A text is laid out only as far as its box can show it (ShownText): at most
// UI_MAXIMUM_LAID_OUT_TEXT_BYTES of it (a cut there ends in an ellipsis), no character with more than
// 30 combining marks in a row, no more lines than the box shows (a box without a bottom shows all the
// lines of what is under the byte bound), and on one line as wide as the text no more than
// kWidestLinePoints hold; Pango's time grows with the bytes, the lines and paragraphs it lays out and
// the tabs on a line. A wrapped text's runs of more than 64 characters that offer no line break get
// one after every piece that fits a line, 16 at most (Pango's time for one long word grows with its
// square). So a label or a page's paragraph of any text, shown any way, lays out within 16 ms, but
// in a box without a bottom, where each of up to 8,193 lines costs what a line costs (8 KiB of line
// feeds took 64 ms); TextBlock keeps a layout for drawing again.
//
// Line-break modes: word wrap and character wrap break lines at the width; clip keeps one line and
// cuts it at the rectangle; head, tail and middle truncation keep the lines that fit and put an
// ellipsis at the start, end or middle of the last one.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/text/Font.h"
#include "platform/ui/views/Geometry.h"

namespace ui {

class Context;

enum class LineBreakMode : int {
  WordWrap = 0,
  CharacterWrap = 1,
  Clip = 2,
  HeadTruncation = 3,
  TailTruncation = 4,
  MiddleTruncation = 5,
};

enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

// The size of the text on one line.
Size sizeWithFont(const std::string& text, Font font);
// The size of the text on one line of at most `width`, truncated or clipped by the mode.
Size sizeWithFont(const std::string& text, Font font, double width, LineBreakMode mode);
// The size of the text laid out within `constraint`: wrapped at its width (word wrap for the
// truncating modes), only the whole lines that fit in its height.
Size sizeWithFont(const std::string& text, Font font, Size constraint, LineBreakMode mode);

// Draws the text in the rectangle from its top, in the context's fill colour; `maximumLines` 0 means
// as many as fit. Returns the size drawn.
Size drawTextInRect(Context& context, const std::string& text, const Rect& rect, Font font,
                    LineBreakMode mode, TextAlignment alignment, int maximumLines = 0);
// Draws one line with its top-left corner at the point.
Size drawTextAtPoint(Context& context, const std::string& text, Point point, Font font);

// drawTextInRect with its layout kept: drawing again lays the text out anew only when the text,
// font, rectangle's size, mode, alignment or line limit changed (views draw on every frame of an
// animation, and a long text takes milliseconds to lay out).
class TextBlock {
 public:
  TextBlock();
  ~TextBlock();
  TextBlock(TextBlock&&) noexcept;
  TextBlock& operator=(TextBlock&&) noexcept;

  Size draw(Context& context, const std::string& text, const Rect& rect, Font font, LineBreakMode mode,
            TextAlignment alignment, int maximumLines = 0);

 private:
  struct Laid;
  std::unique_ptr<Laid> laid_;
};

}  // namespace ui
