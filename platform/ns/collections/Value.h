// ns::Value: one value of the platform's object world as the client passes it around: null (nil or
// the null object), a number (bool, integer or double), a string, data, a date, an array, a
// dictionary, or a reference-counted ns::Object. Values are cheap to copy: arrays and dictionaries
// are shared, immutable once inside a Value.
//
// The conversions (boolValue, intValue, ...) answer as the platform's number and string classes do:
// numbers convert numerically, strings by the prefix rules of platform/ns/strings/StringConversions.h,
// anything else gives 0 or false.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/time/Date.h"

namespace ns {

class Value;
class Dictionary;
using Array = std::vector<Value>;

class Value {
 public:
  enum class Type { Null, Bool, Integer, Double, String, Data, Date, Array, Dictionary, Object };

  Value() = default;
  Value(std::nullptr_t) {}              // NOLINT: implicit by design
  Value(bool flag) : storage_(flag) {}  // NOLINT
  template <std::integral T>
  requires(!std::same_as<T, bool>) Value(T number) : storage_(static_cast<int64_t>(number)) {}  // NOLINT
  template <std::floating_point T>
  Value(T number) : storage_(static_cast<double>(number)) {}            // NOLINT
  Value(const char* text) : storage_(std::string(text ? text : "")) {}  // NOLINT
  Value(std::string text) : storage_(std::move(text)) {}                // NOLINT
  Value(std::string_view text) : storage_(std::string(text)) {}         // NOLINT
  Value(ns::Data data) : storage_(std::move(data)) {}                   // NOLINT
  Value(ns::Date date) : storage_(date) {}                              // NOLINT
  Value(Array array);                                                   // NOLINT
  Value(ns::Dictionary dictionary);                                     // NOLINT
  template <typename T>
  Value(Ref<T> object) : storage_(Ref<ns::Object>(std::move(object))) {}  // NOLINT
  // A raw pointer would silently become a bool; wrap objects in ns::Ref.
  template <typename T>
  Value(const T*) = delete;

  Type type() const { return static_cast<Type>(storage_.index()); }
  bool isNull() const { return type() == Type::Null; }
  // True for bool, integer and double values (the platform's number class).
  bool isNumber() const;

  // Typed access: null when the value holds another type.
  const std::string* string() const { return std::get_if<std::string>(&storage_); }
  const ns::Data* data() const { return std::get_if<ns::Data>(&storage_); }
  const ns::Date* date() const { return std::get_if<ns::Date>(&storage_); }
  const Array* array() const;
  const ns::Dictionary* dictionary() const;
  Ref<ns::Object> object() const;
  // The object when it is a T, else null.
  template <typename T>
  Ref<T> objectAs() const {
    Ref<ns::Object> held = object();
    return Ref<T>(dynamic_cast<T*>(held.get()));
  }

  bool boolValue() const;
  int intValue() const;
  int integerValue() const { return intValue(); }
  long long longLongValue() const;
  double doubleValue() const;
  float floatValue() const { return static_cast<float>(doubleValue()); }
  // Strings as they are; numbers in decimal (bools as "1" and "0", doubles in their shortest exact
  // form); the empty string for anything else.
  std::string stringValue() const;

  // Numbers compare by value across bool, integer and double; arrays and dictionaries by contents
  // (dictionaries regardless of order); objects by identity.
  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, ns::Data, ns::Date,
               std::shared_ptr<const Array>, std::shared_ptr<const ns::Dictionary>, Ref<ns::Object>>
      storage_;
};

}  // namespace ns
