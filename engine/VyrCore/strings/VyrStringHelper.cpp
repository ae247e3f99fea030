// VyrStringHelper: the static text helpers.
#include "engine/VyrCore/strings/VyrStringHelper.h"

#include <cstdlib>
#include <cstring>

#include "social/foundation/saxparser/StringCompare.h"
#include "social/foundation/saxparser/WhiteSpace.h"

// Copies, converts, tests and trims text. Several helpers build on others: ToUpper sends its ASCII
// bytes through VyrToUpper, ToInt takes its verdict from IsInt and so from IsLong, and trimming
// both ends runs the two one-sided trims. Duplicate is the one that hands out memory the caller
// must free.
char* VyrStringHelper::Duplicate(const char* text, int /*heap*/) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

void VyrStringHelper::Strcpy(char* dest, unsigned long dest_size, const char* src, unsigned long max_chars) {
  if (dest_size == 0) return;
  unsigned long copied = 0;
  // Both limits are tested before src is read, so src needs no NUL within its first max_chars
  // characters. With dest_size 4, "abcdef" becomes "abc".
  while (copied < max_chars && copied < dest_size - 1 && src[copied] != '\0') {
    dest[copied] = src[copied];
    ++copied;
  }
  dest[copied] = '\0';
}

int VyrStringHelper::VyrToUpper(int ch) {
  if ((ch >= 'a' && ch <= 'z') || (ch >= 224 && ch <= 254)) return ch - 32;
  return ch;
}

VyrString VyrStringHelper::ToUpper(const VyrString& text) {
  VyrString upper(text);
  for (char& ch : upper) {
    // Where char is signed, a byte such as 0xE9 would be negative and pass the "below 128" test
    // without this cast.
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte < 128) ch = static_cast<char>(VyrToUpper(byte));
  }
  return upper;
}

bool VyrStringHelper::ToBoolean(const VyrString& text) {
  for (const char* word : {"true", "yes", "on", "1"}) {
    if (saxparser::strcasecmp(text.c_str(), word) == 0) return true;
  }
  return false;
}

bool VyrStringHelper::IsLong(const VyrString& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool is_digit = text[i] >= '0' && text[i] <= '9';
    // "-12" passes, "1-2" fails at index 1, and an empty text never enters the loop.
    if (!is_digit && !(i == 0 && text[i] == '-')) return false;
  }
  return true;
}

bool VyrStringHelper::IsInt(const VyrString& text) { return IsLong(text); }

bool VyrStringHelper::ToInt(const VyrString& text, int& out) {
  // out is written even when the result is false: "12ab" stores 12 and returns false.
  out = std::atoi(text.c_str());
  return IsInt(text);
}

void VyrStringHelper::StripLeadingWhiteSpaceInPlace(VyrString& text) {
  std::size_t first = 0;
  while (first < text.size() && saxparser::IsWhiteSpace(text[first])) ++first;
  text.erase(0, first);
}

void VyrStringHelper::StripTrailingWhiteSpaceInPlace(VyrString& text) {
  std::size_t length = text.size();
  while (length > 0 && saxparser::IsWhiteSpace(text[length - 1])) --length;
  text.resize(length);
}

void VyrStringHelper::StripWhiteSpaceInPlace(VyrString& text) {
  // Trimming the end first leaves fewer characters for the leading erase to move.
  StripTrailingWhiteSpaceInPlace(text);
  StripLeadingWhiteSpaceInPlace(text);
}

VyrString VyrStringHelper::GetNextWord(const VyrString& text, int start, int* end) {
  const std::size_t length = text.size();
  if (start < 0 || static_cast<std::size_t>(start) >= length) {
    *end = static_cast<int>(length);
    return VyrString();
  }
  // The search includes start itself. In "ab cd", start 0 gives "ab" with *end 2, but start 2
  // gives "" with *end 2 again, so a caller walking the words must continue from *end + 1.
  const std::size_t separator = text.find_first_of(" \n", static_cast<std::size_t>(start));
  const std::size_t word_end = separator == VyrString::npos ? length : separator;
  *end = static_cast<int>(word_end);
  return VyrString(text.substr(static_cast<std::size_t>(start), word_end - static_cast<std::size_t>(start)));
}
