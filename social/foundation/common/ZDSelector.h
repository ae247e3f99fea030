// ZDSelector: the method a ZDDelegate names, bound at compile time. Every delegate method takes two
// values: the invocation's argument and the delegate's extra argument (a user parameter or a
// ZDDelegateChained). Methods are never looked up by name.
#pragma once

#include <cstring>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"

class ZDSelector {
 public:
  template <typename Receiver>
  using Method = void (Receiver::*)(const ns::Value& paramOne, const ns::Value& paramTwo);

  ZDSelector() = default;
  template <typename Receiver>
  explicit ZDSelector(Method<Receiver> method) : invoker_(&invokeAs<Receiver>) {
    static_assert(sizeof method <= sizeof method_, "member function pointers must fit the selector");
    std::memcpy(method_, &method, sizeof method);
  }

  bool isNull() const { return invoker_ == nullptr; }

  // Performs the method on target with the two arguments; does nothing when target is not of the
  // class the method belongs to (or the selector is null).
  void perform(ns::Object& target, const ns::Value& paramOne, const ns::Value& paramTwo) const {
    if (invoker_ != nullptr) invoker_(target, method_, paramOne, paramTwo);
  }

 private:
  using Invoker = void (*)(ns::Object&, const unsigned char*, const ns::Value&, const ns::Value&);

  template <typename Receiver>
  static void invokeAs(ns::Object& target, const unsigned char* bits, const ns::Value& paramOne,
                       const ns::Value& paramTwo) {
    auto* receiver = dynamic_cast<Receiver*>(&target);
    if (receiver == nullptr) return;
    Method<Receiver> method;
    std::memcpy(&method, bits, sizeof method);
    (receiver->*method)(paramOne, paramTwo);
  }

  Invoker invoker_ = nullptr;
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
};
