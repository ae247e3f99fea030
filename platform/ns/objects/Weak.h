// ns::Weak<T>: a non-retaining reference to an ns::Object that reads null once the object is gone.
#pragma once

#include <utility>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

namespace ns {

template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(T* object) : anchor_(object ? object->AcquireWeakAnchor() : nullptr) {}  // NOLINT
  Weak(const Ref<T>& ref) : Weak(ref.get()) {}                                  // NOLINT
  Weak(const Weak& other) : anchor_(other.anchor_) {
    if (anchor_ != nullptr) anchor_->AddReference();
  }
  Weak(Weak&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
  ~Weak() {
    if (anchor_ != nullptr) anchor_->RemoveReference();
  }
  Weak& operator=(Weak other) noexcept {
    std::swap(anchor_, other.anchor_);
    return *this;
  }

  // A strong reference to the object, or null when it has been destroyed.
  Ref<T> lock() const {
    if (anchor_ == nullptr) return nullptr;
    return Ref<T>::adopt(static_cast<T*>(anchor_->RetainObject()));
  }

 private:
  WeakAnchor* anchor_ = nullptr;
};

}  // namespace ns
