// JSON form of property-list values (every ns::Value but objects), used for stored values and the
// bundle's information file. Dictionaries keep their order.
//
// Plain JSON covers null, bools, integers, doubles, strings, arrays and dictionaries. The other kinds
// are one-key objects: {"$data": "<hex>"}, {"$date": <seconds since 1970>} and, for doubles that JSON
// cannot write, {"$double": "inf" | "-inf" | "nan"}. A dictionary key that begins with "$" is written
// with one more "$" in front, so no stored key is mistaken for one of these tags.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/collections/Value.h"

namespace ns {

// Arrays and dictionaries nest at most this deep; anything deeper is malformed.
inline constexpr int kMaximumPropertyListDepth = 512;

// The JSON text, or nothing (with a log line) when the value holds an object, a string that is not
// UTF-8, or nests too deep.
std::optional<std::string> encodePropertyList(const Value& value);
// The value, or nothing (with a log line) when the text is not JSON of the form above or nests too
// deep.
std::optional<Value> decodePropertyList(std::string_view json);

}  // namespace ns
