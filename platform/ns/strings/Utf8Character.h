// The one reading of a UTF-8 character: every decoder of text into code points (the string
// encodings, the text layout, the forms' checks) reads its characters here, so that all of them
// agree on what is a character and what is a byte that starts none.
#pragma once

#include <cstddef>
#include <string_view>

namespace ns {

// What a byte that starts no well-formed character reads as: it stands for itself alone.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// A character and how many bytes of the text it takes.
struct Utf8Character {
  char32_t value;
  std::size_t length;
};

// The character starting at byte `at` (below text.size()). Well-formed is RFC 3629's: the shortest
// form, no surrogate, nothing past U+10FFFF. A byte that starts none (a stray continuation, a
// sequence cut short or broken, an overlong form) reads as kNotUtf8, one byte long, so that reading
// goes on at the next byte.
Utf8Character readUtf8Character(std::string_view text, std::size_t at);

}  // namespace ns
