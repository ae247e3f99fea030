// Values of the platform's object world and their conversions.
#include "platform/ns/collections/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/strings/StringConversions.h"

namespace ns {
namespace {

// Converts a double to an integer type as a saturating cast (NaN gives 0), avoiding the undefined
// behaviour of an out-of-range cast.
template <typename Integer>
Integer saturatingCast(double value) {
  // NaN fails both comparisons below and would otherwise reach the cast.
  if (std::isnan(value)) return 0;
  constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::min());
  constexpr double highest = static_cast<double>(std::numeric_limits<Integer>::max());
  if (value <= lowest) return std::numeric_limits<Integer>::min();
  // The test must be >=. For long long the maximum, 2^63 - 1, has no exact double, so highest
  // becomes 2^63; a value of exactly 2^63 is out of range and has to stop here.
  if (value >= highest) return std::numeric_limits<Integer>::max();
  // Truncates toward zero: 3.7 gives 3 and -3.7 gives -3.
  return static_cast<Integer>(value);
}

}  // namespace

Value::Value(Array array) : storage_(std::make_shared<const Array>(std::move(array))) {}

// Defined here because the header only forward-declares Dictionary, which must be complete to be
// moved into shared storage.
Value::Value(ns::Dictionary dictionary)
    : storage_(std::make_shared<const ns::Dictionary>(std::move(dictionary))) {}

bool Value::isNumber() const {
  Type kind = type();
  return kind == Type::Bool || kind == Type::Integer || kind == Type::Double;
}

// The pointer is borrowed: it stays valid while this Value, or a copy sharing the array, still
// holds it.
const Array* Value::array() const {
  auto* shared = std::get_if<std::shared_ptr<const Array>>(&storage_);
  return shared != nullptr ? shared->get() : nullptr;
}

const ns::Dictionary* Value::dictionary() const {
  auto* shared = std::get_if<std::shared_ptr<const ns::Dictionary>>(&storage_);
  return shared != nullptr ? shared->get() : nullptr;
}

Ref<ns::Object> Value::object() const {
  auto* held = std::get_if<Ref<ns::Object>>(&storage_);
  return held != nullptr ? *held : Ref<ns::Object>();
}

bool Value::boolValue() const {
  // type() is the index of the variant's alternative, so the order of the Type enum must match
  // that of storage_; otherwise the std::get calls here would throw.
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(storage_);
    case Type::Integer:
      return std::get<int64_t>(storage_) != 0;
    case Type::Double:
      // A fraction counts as true: 0.5 gives true here, although intValue() gives 0.
      return std::get<double>(storage_) != 0.0;
    case Type::String:
      return ns::boolValue(std::get<std::string>(storage_));
    default:
      return false;
  }
}

int Value::intValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(storage_) ? 1 : 0;
    // 4294967301, which is 2^32 + 5, gives 5. A Double of the same size saturates to 2147483647
    // instead.
    case Type::Integer:
      // The platform's number truncates a wide integer to its low 32 bits.
      return static_cast<int>(static_cast<uint32_t>(std::get<int64_t>(storage_)));
    case Type::Double:
      return saturatingCast<int>(std::get<double>(storage_));
    case Type::String:
      return ns::intValue(std::get<std::string>(storage_));
    default:
      return 0;
  }
}

long long Value::longLongValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(storage_) ? 1 : 0;
    case Type::Integer:
      return std::get<int64_t>(storage_);
    case Type::Double:
      return saturatingCast<long long>(std::get<double>(storage_));
    case Type::String:
      return ns::longLongValue(std::get<std::string>(storage_));
    default:
      return 0;
  }
}

double Value::doubleValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(storage_) ? 1.0 : 0.0;
    case Type::Integer:
      // Exact up to 2^53 in magnitude; larger integers may be rounded to the nearest double.
      return static_cast<double>(std::get<int64_t>(storage_));
    case Type::Double:
      return std::get<double>(storage_);
    case Type::String:
      return ns::doubleValue(std::get<std::string>(storage_));
    default:
      return 0.0;
  }
}

std::string Value::stringValue() const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(storage_) ? "1" : "0";
    case Type::Integer:
      return std::to_string(std::get<int64_t>(storage_));
    case Type::Double: {
      char text[64];
      // The shortest form that reads back to the same double needs far fewer than 64 characters.
      // to_chars writes no terminating NUL, so the string is built from the end pointer.
      auto result = std::to_chars(text, text + sizeof text, std::get<double>(storage_));
      return std::string(text, result.ptr);
    }
    case Type::String:
      return std::get<std::string>(storage_);
    default:
      return {};
  }
}

bool Value::operator==(const Value& other) const {
  // Handled before the type check, so that true, 1 and 1.0 are all equal. Two non-double numbers
  // compare as 64-bit integers, which avoids rounding.
  if (isNumber() && other.isNumber()) {
    if (type() == Type::Double || other.type() == Type::Double) return doubleValue() == other.doubleValue();
    return longLongValue() == other.longLongValue();
  }
  if (type() != other.type()) return false;
  switch (type()) {
    case Type::Array:
      // Compares the elements. The variant's own comparison would compare the shared pointers, and
      // equal arrays built separately would differ.
      return *array() == *other.array();
    case Type::Dictionary:
      return *dictionary() == *other.dictionary();
    default:
      // The types match by now, so the variant compares the held alternatives directly; two nulls
      // are equal.
      return storage_ == other.storage_;
  }
}

}  // namespace ns
