// Property-list values to and from JSON, over nlohmann::ordered_json.
#include "platform/ns/data/PropertyListJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/ns/collections/Dictionary.h"
#include "platform/plat/files/HexText.h"
#include "platform/plat/system/Log.h"

namespace ns {
namespace {

using Json = nlohmann::ordered_json;

// JSON has no form for data, dates or non-finite doubles, so each is written as an object whose
// single key is one of these tags. Ordinary keys that start with "$" are escaped, which keeps them
// apart from the tags.
constexpr const char* kDataTag = "$data";
constexpr const char* kDateTag = "$date";
constexpr const char* kDoubleTag = "$double";

Json tagged(const char* tag, Json value) {
  Json object = Json::object();
  object[tag] = std::move(value);
  return object;
}

// depth: the arrays and dictionaries around value.
bool toJson(const Value& value, Json* json, int depth = 0) {
  // Only arrays and dictionaries count as levels. The outermost one has depth 0, so the last one
  // allowed has depth kMaximumPropertyListDepth - 1, and plain values may still sit inside it.
  if ((value.array() != nullptr || value.dictionary() != nullptr) && depth >= kMaximumPropertyListDepth) {
    plat::Log("property list: nested deeper than %d levels", kMaximumPropertyListDepth);
    return false;
  }
  switch (value.type()) {
    case Value::Type::Null:
      *json = nullptr;
      return true;
    case Value::Type::Bool:
      *json = value.boolValue();
      return true;
    case Value::Type::Integer:
      *json = value.longLongValue();
      return true;
    case Value::Type::Double: {
      double number = value.doubleValue();
      // The JSON library writes infinities and NaN as null, so untagged they would read back as
      // null values.
      if (std::isfinite(number)) {
        *json = number;
      } else {
        *json = tagged(kDoubleTag, std::isnan(number) ? "nan" : (number > 0 ? "inf" : "-inf"));
      }
      return true;
    }
    case Value::Type::String:
      *json = *value.string();
      return true;
    case Value::Type::Data:
      *json = tagged(kDataTag, plat::hexText(value.data()->text()));
      return true;
    case Value::Type::Date:
      *json = tagged(kDateTag, value.date()->timeIntervalSince1970());
      return true;
    case Value::Type::Array:
      *json = Json::array();
      for (const Value& element : *value.array()) {
        Json item;
        // One element that cannot be stored fails the whole value. json is then left partly
        // filled, and the caller must discard it.
        if (!toJson(element, &item, depth + 1)) return false;
        json->push_back(std::move(item));
      }
      return true;
    case Value::Type::Dictionary:
      *json = Json::object();
      for (const auto& [key, element] : *value.dictionary()) {
        Json item;
        // The key gets a second "$" if it starts with one: "$data" is stored as "$$data", and
        // fromJson() strips one "$" again. Without this, a dictionary with the single key "$data"
        // would be read as data.
        if (!toJson(element, &item, depth + 1)) return false;
        (*json)[key.starts_with('$') ? "$" + key : key] = std::move(item);
      }
      return true;
    case Value::Type::Object:
      plat::Log("property list: an object cannot be stored");
      return false;
  }
  return false;
}

// The tag and the kind of its content must both match. An unknown tag, a date given as text or hex
// text that does not decode gives nothing, which makes the whole document malformed.
std::optional<Value> fromTagged(const std::string& tag, const Json& content) {
  if (tag == kDataTag && content.is_string()) {
    if (auto bytes = plat::bytesFromHexText(content.get<std::string>()))
      return Value(Data::fromString(*bytes));
  } else if (tag == kDateTag && content.is_number()) {
    return Value(Date(content.get<double>()));
  } else if (tag == kDoubleTag && content.is_string()) {
    const std::string& text = content.get_ref<const std::string&>();
    if (text == "inf") return Value(std::numeric_limits<double>::infinity());
    if (text == "-inf") return Value(-std::numeric_limits<double>::infinity());
    if (text == "nan") return Value(std::numeric_limits<double>::quiet_NaN());
  }
  return std::nullopt;
}

std::optional<Value> fromJson(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return Value();
    case Json::value_t::boolean:
      return Value(json.get<bool>());
    case Json::value_t::number_integer:
      return Value(json.get<int64_t>());
    // The parser reports non-negative integers as unsigned, so even 5 arrives here and becomes an
    // Integer. 9223372036854775808 is one above the largest int64_t and becomes a Double, rather
    // than wrapping to a negative number.
    case Json::value_t::number_unsigned: {
      uint64_t number = json.get<uint64_t>();
      if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Value(static_cast<double>(number));
      return Value(static_cast<int64_t>(number));
    }
    case Json::value_t::number_float:
      return Value(json.get<double>());
    case Json::value_t::string:
      return Value(json.get<std::string>());
    case Json::value_t::array: {
      Array array;
      array.reserve(json.size());
      for (const Json& element : json) {
        auto value = fromJson(element);
        // A malformed element rejects the whole array, and through the callers the whole document,
        // so no partial result is returned.
        if (!value) return std::nullopt;
        array.push_back(std::move(*value));
      }
      return Value(std::move(array));
    }
    case Json::value_t::object: {
      // A tagged value has exactly one member. {"$date": 0} is a date, while {"$$date": 0} is a
      // dictionary with the key "$date".
      if (json.size() == 1) {
        const std::string& key = json.begin().key();
        if (key.starts_with('$') && !key.starts_with("$$")) return fromTagged(key, json.begin().value());
      }
      Dictionary dictionary;
      dictionary.reserve(json.size());
      for (auto entry = json.begin(); entry != json.end(); ++entry) {
        const std::string& key = entry.key();
        // The encoder doubles a leading "$", so a single one beside other members cannot be an
        // ordinary key.
        if (key.starts_with('$') && !key.starts_with("$$")) return std::nullopt;
        auto value = fromJson(entry.value());
        if (!value) return std::nullopt;
        // Drops the escaping "$", so "$$name" becomes "$name". Entries are added in file order,
        // which the ordered JSON type preserves.
        dictionary.setObject(std::move(*value), key.starts_with('$') ? std::string_view(key).substr(1) : key);
      }
      return Value(std::move(dictionary));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> encodePropertyList(const Value& value) {
  Json json;
  // toJson() has already logged the reason.
  if (!toJson(value, &json)) return std::nullopt;
  // Strings are not checked while the tree is built; dump() throws on bytes that are not UTF-8,
  // and the exception must not leave this function.
  try {
    return json.dump(2);
  } catch (const Json::type_error& error) {
    plat::Log("property list: %s", error.what());  // a string that is not UTF-8
    return std::nullopt;
  }
}

std::optional<Value> decodePropertyList(std::string_view text) {
  // The parser keeps its own stack, but reading the result recurses: depth is checked while parsing.
  bool tooDeep = false;
  // The parser gives the outermost array or object depth 0, as toJson() does, so both directions
  // share one limit. Once tooDeep is set, every later event is refused as well, and the parser
  // drops the rest instead of building it.
  auto limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
    bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaximumPropertyListDepth) tooDeep = true;
    return !tooDeep;
  };
  Json json = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
  // Tested before is_discarded(), because refusing events can also leave the result discarded, and
  // the log would then wrongly blame the JSON syntax.
  if (tooDeep) {
    plat::Log("property list: nested deeper than %d levels", kMaximumPropertyListDepth);
    return std::nullopt;
  }
  if (json.is_discarded()) {
    plat::Log("property list: not valid JSON");
    return std::nullopt;
  }
  auto value = fromJson(json);
  if (!value) plat::Log("property list: JSON holds a malformed tagged value or key");
  return value;
}

}  // namespace ns
