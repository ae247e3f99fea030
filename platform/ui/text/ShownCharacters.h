// What a player takes for the characters of a text, as the layout shows them: where a line breaks,
// and how many characters there are. Forms count and check typed text with these, so that what
// they tell the player is what the player sees. Pure functions: any thread.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

// Where a laid-out text starts a new line whatever its width: LF, CR (a CR LF is one break), U+2028
// and U+2029, as Pango breaks lines. U+0085 is none: Pango lays it out as a control on the line.
constexpr bool isLineBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

// The characters a player sees in the text: its grapheme clusters, as Pango's cursor positions
// part them (a letter with its marks, a flag, a family of emoji joined into one is one). A byte
// that is not UTF-8 is one character (drawn as U+FFFD), as a zero byte is. Linear in the text.
std::size_t characterCount(std::string_view text);

}  // namespace ui
