// ZDFieldText: what the forms decide about a typed text before it is sent, one function for each
// question, so that every form asks it the same way. Texts are UTF-8; a length is counted in the
// characters the player sees (ui::characterCount: a letter with its marks, a family emoji is one).
//
// Blank is what a player sees: a text whose every character is white space (tab, line breaks,
// U+00A0, U+2000..U+200A, U+3000 and the rest of Unicode's White_Space) or draws nothing (NUL and
// the other controls, U+200B..U+200F, U+2060.., U+FEFF, variation selectors, the fillers, U+2800).
// A field never sends what it cannot show: a NUL or any other control (but a tab and, in a field of
// several lines, a line break), a byte that is not UTF-8 (drawn as U+FFFD), or, in a field of one
// line, a line break (ui::isLineBreak: CR, LF, U+2028, U+2029; U+0085 is a control). Such a text is
// refused whole, never cut: the player sees why and mends it. A field that proves who the player is
// (ZDFieldRule::proof) is bounded in bytes, far past any password, not in characters.
#pragma once

#include <string>
#include <string_view>

#include "social/dashboard/forms/ZDFieldRule.h"

namespace ZDFieldText {

// True when the text shows nothing but blank (an empty text included).
bool isBlank(std::string_view text);

// Why a field under the rule cannot send the text, as a reason after the field's name ("can't be
// blank", "has a character that can't be shown", "must be on one line", "is too long (at most N
// characters)", for a proof "is too long (at most N bytes)"); "" when it can. `severalLines` says
// whether the field takes line breaks. A rule's confirmation is not looked at here: it needs the
// other field.
std::string refusal(std::string_view text, const ZDFieldRule& rule, bool severalLines);

// The reason for a confirmation that does not repeat the field it confirms, named as the player
// reads it.
std::string mismatch(std::string_view confirmedField);

// A parameter name as the player reads it: "password_confirmation" is "password confirmation".
std::string shownName(std::string_view parameterName);

}  // namespace ZDFieldText
