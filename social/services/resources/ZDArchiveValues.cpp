// ZDArchiveValues: conversions shared by the archived objects.
#include "social/services/resources/ZDArchiveValues.h"

// Only a missing optional becomes the null value; an empty string is still stored as text.
ns::Value ZDArchiveValues::fromOptionalText(const std::optional<std::string>& text) {
  return text ? ns::Value(*text) : ns::Value();
}

std::optional<std::string> ZDArchiveValues::text(const ns::Dictionary& coder, const char* key) {
  const ns::Value value = coder.objectForKey(key);
  // A null pointer from string() covers both the absent key and the wrong kind; otherwise the text
  // is copied out.
  return value.string() != nullptr ? std::optional<std::string>(*value.string()) : std::nullopt;
}

bool ZDArchiveValues::flagFromText(const std::string& text) { return ns::Value(text).boolValue(); }
