// Small tests, trimming and case mappings of ASCII text, as protocols and formats define them: scheme and
// host names, header and attribute names, encoding names, file suffixes. Never the locale's: std::tolower and
// strcasecmp follow the process's locale, under which a byte such as 'I' may map elsewhere. Bytes outside A-Z
// and a-z, UTF-8 sequences included, are never changed.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace ns {

inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The byte in lower case when it is an ASCII capital, else unchanged.
constexpr char asciiLowercase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// The byte in upper case when it is an ASCII small letter, else unchanged.
constexpr char asciiUppercase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text with each byte mapped as above.
inline std::string asciiLowercase(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = asciiLowercase(c);
  return lowered;
}
inline std::string asciiUppercase(std::string_view text) {
  std::string raised(text);
  for (char& c : raised) c = asciiUppercase(c);
  return raised;
}

// Without the blanks (spaces and tabs) around it.
inline std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Equal but for the case of ASCII letters.
inline bool equalsIgnoringCase(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right,
                            [](char a, char b) { return asciiLowercase(a) == asciiLowercase(b); });
}

}  // namespace ns
