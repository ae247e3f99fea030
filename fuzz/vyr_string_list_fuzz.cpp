// Fuzzes the engine's text helpers with outside text: VyrStringList::ExpandList (the first byte is
// the separator), GetNextWord from every position, trimming, upper-casing, the number and boolean
// tests, and Strcpy into a short buffer. Besides memory errors it checks what callers rely on:
// items are trimmed and never longer than the text, words hold no separator and lie inside the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/VyrCore/strings/VyrStringHelper.h"
#include "engine/VyrCore/strings/VyrStringList.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsTrimmed(const VyrString& item) {
  VyrString stripped(item);
  VyrStringHelper::StripWhiteSpaceInPlace(stripped);
  return stripped == item;
}

void FuzzExpandList(const std::string& text, char separator) {
  VyrVector<VyrString> items;
  VyrStringList::ExpandList(items, text.c_str(), separator);
  std::size_t total = 0;
  for (const VyrString& item : items) {
    Check(IsTrimmed(item));
    total += item.size();
  }
  Check(total <= text.size());
  Check(items.size() <= text.size());
}

void FuzzGetNextWord(const VyrString& text) {
  for (int start = 0; start <= static_cast<int>(text.size()); ++start) {
    int end = -1;
    const VyrString word = VyrStringHelper::GetNextWord(text, start, &end);
    Check(end >= start && end <= static_cast<int>(text.size()));
    Check(word == text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    Check(word.find_first_of(" \n") == VyrString::npos);
  }
}

void FuzzSingleText(const VyrString& text) {
  Check(VyrStringHelper::ToUpper(text).size() == text.size());
  int value = 0;
  Check(VyrStringHelper::ToInt(text, value) == VyrStringHelper::IsInt(text));
  if (VyrStringHelper::ToBoolean(text)) Check(text.size() <= 4);
  VyrString stripped(text);
  VyrStringHelper::StripWhiteSpaceInPlace(stripped);
  Check(stripped.size() <= text.size() && IsTrimmed(stripped));

  char buffer[8];
  VyrStringHelper::Strcpy(buffer, sizeof(buffer), text.c_str(), text.size() % 11);
  Check(std::string(buffer).size() < sizeof(buffer));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char separator = static_cast<char>(data[0]);
  // The helpers take NUL-terminated text, so the text ends at its first NUL as a caller's would.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string c_text(text.c_str());
  FuzzExpandList(c_text, separator);
  FuzzGetNextWord(VyrString(c_text.c_str()));
  FuzzSingleText(VyrString(c_text.c_str()));
  return 0;
}
