// ZDArchiveValues: the small conversions the client's archived objects share. An archive is a
// dictionary of keyed values kept in the user defaults (a JSON object there); nil strings are left
// out, and a key read back with the wrong kind of value reads as absent.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"

namespace ZDArchiveValues {

// The value stored for an optional string: the text, or null (nothing stored) for nil.
ns::Value fromOptionalText(const std::optional<std::string>& text);
// The string under the key; nil when absent or not a string.
std::optional<std::string> text(const ns::Dictionary& coder, const char* key);
// A server's flag text ("1", "true", "YES" ...) read as the platform reads it.
bool flagFromText(const std::string& text);

// The object an archive in the user defaults stands for: T::initWithCoder of a dictionary, null for
// an absent value or any other kind of value.
template <typename T>
ns::Ref<T> unarchive(const ns::Value& stored) {
  const ns::Dictionary* coder = stored.dictionary();
  return coder != nullptr ? T::initWithCoder(*coder) : nullptr;
}

}  // namespace ZDArchiveValues
