// Typed texts: blank, what a field cannot show, and the bounds.
#include "social/dashboard/forms/ZDFieldText.h"

#include <algorithm>
#include <iterator>

namespace {

// A byte that begins no UTF-8 character (the layout draws it as U+FFFD).
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

struct Decoded {
  char32_t character;
  std::size_t length;
};

// The character starting at byte `at`: overlong forms, surrogates and values past U+10FFFF are no
// characters, as a cut sequence is not.
Decoded decodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char first = byte(at);
  if (first < 0x80) return {first, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((first & 0xE0) == 0xC0) {
    length = 2, value = first & 0x1F, least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, value = first & 0x0F, least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, value = first & 0x07, least = 0x10000;
  } else {
    return {kNotUtf8, 1};
  }
  if (text.size() - at < length) return {kNotUtf8, 1};
  for (std::size_t index = 1; index < length; ++index) {
    const unsigned char next = byte(at + index);
    if ((next & 0xC0) != 0x80) return {kNotUtf8, 1};
    value = (value << 6) | (next & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kNotUtf8, 1};
  return {value, length};
}

// Calls `visit` with each character in turn while it answers true.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = decodeAt(text, at);
    if (!visit(decoded.character)) return;
    at += decoded.length;
  }
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isLineBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Unicode's White_Space property: what a player sees as space, wider than saxparser::IsWhiteSpace.
bool isUnicodeWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

struct Range {
  char32_t first;
  char32_t last;
};

// What a font draws as nothing: the controls, the default-ignorable characters (soft hyphen, joiners
// and marks of direction, invisible operators, variation selectors, the byte order mark, tags), the
// Hangul fillers and the blank Braille pattern. In order.
constexpr Range kDrawnAsNothing[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},
    {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x206F}, {0x2800, 0x2800}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool drawsNothing(char32_t c) {
  const Range* after =
      std::upper_bound(std::begin(kDrawnAsNothing), std::end(kDrawnAsNothing), c,
                       [](char32_t value, const Range& range) { return value < range.first; });
  return after != std::begin(kDrawnAsNothing) && c <= std::prev(after)->last;
}

}  // namespace

namespace ZDFieldText {

bool isBlank(std::string_view text) {
  bool blank = true;
  forEachCharacter(text, [&](char32_t c) {
    blank = c != kNotUtf8 && (isUnicodeWhiteSpace(c) || drawsNothing(c));
    return blank;
  });
  return blank;
}

std::string refusal(std::string_view text, const ZDFieldRule& rule, bool severalLines) {
  if (rule.required && isBlank(text)) return "can't be blank";
  bool unshown = false;
  bool lineBreak = false;
  std::size_t count = 0;
  forEachCharacter(text, [&](char32_t c) {
    ++count;
    if (isLineBreak(c)) {
      lineBreak = true;
    } else if (c == kNotUtf8 || (isControl(c) && c != '\t')) {
      unshown = true;
    }
    return true;
  });
  if (unshown) return "has a character that can't be shown";
  if (lineBreak && !severalLines) return "must be on one line";
  const std::size_t bound = rule.maxCharacters != 0 ? rule.maxCharacters
                            : severalLines          ? ZDFieldRule::kTextCharacters
                                                    : ZDFieldRule::kLineCharacters;
  if (count > bound) return "is too long (at most " + std::to_string(bound) + " characters)";
  return "";
}

std::string mismatch(std::string_view confirmedField) { return "doesn't match " + shownName(confirmedField); }

std::string shownName(std::string_view parameterName) {
  std::string shown(parameterName);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  return shown;
}

}  // namespace ZDFieldText
