// boost::any: the engine's own type-erased holder of one property value (no Boost library is
// involved). It owns at most one heap-allocated holder; copies clone it, so two anys never share a
// value. The holder reports the held type as an engine type key and type name
// (VyrPropertyValueType) instead of compiler type information. An empty any has no holder: key 0
// and the empty name. An any holding a VyrObject* does not own the object.
//
// Threads: none; a value belongs to its owner's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/VyrCentral/objects/VyrPropertyValueType.h"

namespace boost {

class any {
 public:
  // The holder interface.
  class placeholder {
   public:
    virtual ~placeholder() = default;
    // The held type's engine key.
    virtual uintptr_t type() const = 0;
    // The held type's name.
    virtual const char* type_name() const = 0;
    // A new holder with a copy of the value.
    virtual std::unique_ptr<placeholder> clone() const = 0;
  };

  template <typename ValueType>
  class holder final : public placeholder {
   public:
    explicit holder(const ValueType& value) : held(value) {
      // A VyrVector4 copy leaves w behind by design; a held value keeps all four components.
      if constexpr (std::is_same_v<ValueType, VyrVector4>) held.w = value.w;
    }
    uintptr_t type() const override { return VyrPropertyValueType<ValueType>::Key(); }
    const char* type_name() const override { return VyrPropertyValueType<ValueType>::kName; }
    std::unique_ptr<placeholder> clone() const override { return std::make_unique<holder>(held); }

    ValueType held;
  };

  any() = default;
  template <typename ValueType>
  requires(!std::is_same_v<std::decay_t<ValueType>, any>)
      any(const ValueType& value)  // NOLINT: implicit like the value it holds
      : content_(std::make_unique<holder<std::decay_t<ValueType>>>(value)) {}
  any(const any& other) : content_(other.content_ != nullptr ? other.content_->clone() : nullptr) {}
  any(any&& other) noexcept = default;
  any& operator=(const any& other) {
    any(other).swap(*this);
    return *this;
  }
  any& operator=(any&& other) noexcept = default;
  template <typename ValueType>
  requires(!std::is_same_v<std::decay_t<ValueType>, any>) any& operator=(const ValueType& value) {
    any(value).swap(*this);
    return *this;
  }
  ~any() = default;

  any& swap(any& other) noexcept {
    content_.swap(other.content_);
    return *this;
  }

  bool empty() const { return content_ == nullptr; }
  // The held type's key, 0 when empty.
  uintptr_t type() const { return content_ != nullptr ? content_->type() : 0; }
  // The held type's name, "" when empty.
  const char* type_name() const { return content_ != nullptr ? content_->type_name() : ""; }

 private:
  template <typename ValueType>
  friend const ValueType* any_cast(const any* operand);

  std::unique_ptr<placeholder> content_;
};

// The held value when `operand` holds exactly a ValueType, else null (also for a null operand).
template <typename ValueType>
const ValueType* any_cast(const any* operand) {
  if (operand == nullptr || operand->type() != VyrPropertyValueType<ValueType>::Key()) return nullptr;
  return &static_cast<const any::holder<ValueType>*>(operand->content_.get())->held;
}

template <typename ValueType>
ValueType* any_cast(any* operand) {
  return const_cast<ValueType*>(any_cast<ValueType>(static_cast<const any*>(operand)));
}

}  // namespace boost
