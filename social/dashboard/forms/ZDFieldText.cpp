// Typed texts: blank, what a field cannot show, and the bounds.
#include "social/dashboard/forms/ZDFieldText.h"

#include <algorithm>
#include <iterator>

#include "platform/ns/strings/CountedWords.h"
#include "platform/ns/strings/Utf8Character.h"
#include "platform/ui/text/ShownCharacters.h"

namespace {

// Calls `visit` with each character in turn while it answers true; a byte that begins none is
// ns::kNotUtf8 (the layout draws it as U+FFFD).
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  for (std::size_t at = 0; at < text.size();) {
    const ns::Utf8Character character = ns::readUtf8Character(text, at);
    if (!visit(character.value)) return;
    at += character.length;
  }
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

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
    blank = c != ns::kNotUtf8 && (isUnicodeWhiteSpace(c) || drawsNothing(c));
    return blank;
  });
  return blank;
}

std::string refusal(std::string_view text, const ZDFieldRule& rule, bool severalLines) {
  if (rule.required && isBlank(text)) return "can't be blank";
  bool unshown = false;
  bool lineBreak = false;
  std::size_t codePoints = 0;
  forEachCharacter(text, [&](char32_t c) {
    ++codePoints;
    if (ui::isLineBreak(c)) {
      lineBreak = true;
    } else if (c == ns::kNotUtf8 || (isControl(c) && c != '\t')) {
      unshown = true;
    }
    return true;
  });
  if (unshown) return "has a character that can't be shown";
  if (lineBreak && !severalLines) return "must be on one line";
  if (rule.provesIdentity) {
    if (text.size() <= ZDFieldRule::kProofBytes) return "";
    return "is too long (at most " +
           ns::countedNoun(static_cast<long long>(ZDFieldRule::kProofBytes), "byte", "bytes") + ")";
  }
  const std::size_t bound = rule.maxCharacters != 0 ? rule.maxCharacters
                            : severalLines          ? ZDFieldRule::kTextCharacters
                                                    : ZDFieldRule::kLineCharacters;
  // A character the player sees holds one code point or more: only a text of more code points than
  // the bound can show more characters.
  if (codePoints > bound && ui::characterCount(text) > bound)
    return "is too long (at most " +
           ns::countedNoun(static_cast<long long>(bound), "character", "characters") + ")";
  return "";
}

std::string mismatch(std::string_view confirmedField) { return "doesn't match " + shownName(confirmedField); }

std::string shownName(std::string_view parameterName) {
  std::string shown(parameterName);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  return shown;
}

}  // namespace ZDFieldText
