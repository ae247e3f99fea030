// How much of a text can be shown: the one bound that every measuring and drawing of text goes
// through (TextDrawing), and that a text from outside is cut to before it reaches the main thread.
//
// Pango's time grows with what it lays out, on the main thread: with the bytes it shapes, with the
// lines it wraps, with the paragraphs that line breaks make (each costs as much as a wrapped line),
// and with the square of the tabs on one line. So a layout holds only what its box can show: at most
// UI_MAXIMUM_LAID_OUT_TEXT_BYTES of the text, and no more lines than the box shows. A line ends at a
// line break (LF, CR, CR LF, U+2028, U+2029), once it holds more letters than fit its width in
// letters a quarter of the font's size wide (a character of no width counts as none), or once it
// holds more tabs than tab stops 2.5 em apart fit it; a line as wide as its text is a line
// kWidestLinePoints wide. An 8 MB text then costs what its
// shown part costs. For head and middle truncation the end of the last line's paragraph follows the
// start (a tab in it may then stand at another width than in the whole line).
//
// Pure functions of their arguments: any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/text/Font.h"

namespace ui {

// A line as wide as its text (a text measured on one line, a label sized to it) is laid out as far
// as a line this wide holds letters: twice the widest screen's side.
inline constexpr double kWidestLinePoints = 2048;
// A wrapped text's runs of more than this many characters without a line break get break
// opportunities (TextDrawing); a cut inside such a run goes on through it, this many and one more
// characters at most, so that a cut text gets the breaks the whole text gets.
inline constexpr std::size_t kLongestUnbrokenRun = 64;

// The part of a text that any measuring or drawing of it reads: a start of at most four times
// UI_MAXIMUM_LAID_OUT_TEXT_BYTES (combining marks past the 30 a character keeps are read and left
// out), cut before a character. Nothing after it changes what is shown, so a text from outside can be
// cut to it wherever it is read.
std::string_view textBound(std::string_view text);

// A box a text is shown in.
struct TextBox {
  Font font;
  // Points, kWidestLinePoints at most; 0 or less: lines as wide as their text, as wide as that.
  double width = 0;
  // How many lines it shows (1 at least).
  int lines = 1;
  // False: line breaks are characters of the line, as a text measured on one line shows them.
  bool breaksLines = true;
  // Head and middle truncation: the last line shown ends with the end of its paragraph.
  bool showsEnd = false;
};

struct ShownText {
  // Valid UTF-8 without a zero byte.
  std::string text;
  // Whether this is all the text lays out: a box of more lines would show no more of it.
  bool whole = true;
};

// The text as it is laid out in the box: up to its first zero byte (where Pango would end it), a
// byte that is not UTF-8 as U+FFFD, at most 30 combining marks on any one character, at most
// UI_MAXIMUM_LAID_OUT_TEXT_BYTES (or what textBound reads) followed by an ellipsis where that cuts
// the text, and of that the start that the box's lines show with the first character after them (so
// that a truncating box still sees that the text goes on), followed, for a box that shows the end,
// by the last line's worth of its paragraph's end.
ShownText shownText(std::string_view text, const TextBox& box);

}  // namespace ui
