// ZDKeyValuePair: a counted platform object holding one key and one value, each retained (a value
// holding an object keeps it alive); either may be null. Used where a pair travels as one argument.
#pragma once

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDKeyValuePair final : public ns::Object {
 public:
  // A pair of null key and null value (init).
  ZDKeyValuePair() = default;
  ZDKeyValuePair(ns::Value key, ns::Value value) : key_(std::move(key)), value_(std::move(value)) {}
  // A new pair of the two (pairWithKey:andValue:).
  static ns::Ref<ZDKeyValuePair> pairWithKey(ns::Value key, ns::Value value) {
    return ns::make<ZDKeyValuePair>(std::move(key), std::move(value));
  }

  const ns::Value& key() const { return key_; }
  void setKey(ns::Value key) { key_ = std::move(key); }
  const ns::Value& value() const { return value_; }
  void setValue(ns::Value value) { value_ = std::move(value); }

 private:
  ~ZDKeyValuePair() override = default;

  ns::Value key_;
  ns::Value value_;
};
