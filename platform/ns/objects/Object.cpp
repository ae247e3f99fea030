// Reference counting and the weak-reference anchor of ns::Object.
#include "platform/ns/objects/Object.h"

namespace ns {

Object* WeakAnchor::RetainObject() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (object_ == nullptr || !object_->TryRetain()) return nullptr;
  return object_;
}

void WeakAnchor::ObjectDestroyed() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    object_ = nullptr;
  }
  RemoveReference();
}

void WeakAnchor::RemoveReference() {
  if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void Object::release() const {
  if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

bool Object::TryRetain() const {
  int count = count_.load(std::memory_order_relaxed);
  while (count > 0) {
    if (count_.compare_exchange_weak(count, count + 1, std::memory_order_acquire,
                                     std::memory_order_relaxed)) {
      return true;
    }
  }
  return false;
}

WeakAnchor* Object::AcquireWeakAnchor() const {
  WeakAnchor* anchor = anchor_.load(std::memory_order_acquire);
  if (anchor == nullptr) {
    auto* created = new WeakAnchor(const_cast<Object*>(this));
    if (anchor_.compare_exchange_strong(anchor, created, std::memory_order_acq_rel)) {
      anchor = created;
    } else {
      delete created;  // another thread installed one first
    }
  }
  anchor->AddReference();
  return anchor;
}

Object::~Object() {
  // Weak references read null from here on; the anchor lives on while they hold it.
  if (WeakAnchor* anchor = anchor_.load(std::memory_order_acquire)) anchor->ObjectDestroyed();
}

}  // namespace ns
