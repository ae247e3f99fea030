// ns::Object: the base of the client's platform-style objects. An intrusive, atomic reference count
// (retain/release, deleted when it reaches zero) and a lazily created anchor through which
// ns::Weak<T> references learn that the object is gone. Thread-safe.
#pragma once

#include <atomic>
#include <mutex>

namespace ns {

class Object;

// Shared between an object and its weak references; outlives the object while weak references remain.
class WeakAnchor {
 public:
  explicit WeakAnchor(Object* object) : object_(object) {}

  // Retains and returns the object when it is still alive, else null.
  Object* RetainObject();
  void ObjectDestroyed();
  void AddReference() { references_.fetch_add(1, std::memory_order_relaxed); }
  void RemoveReference();

 private:
  std::mutex mutex_;
  Object* object_;
  std::atomic<int> references_{1};  // the object's own reference plus one per weak reference
};

class Object {
 public:
  // A new object has a count of 1, owned by whoever created it (see ns::Ref::adopt, ns::make).
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  void retain() const { count_.fetch_add(1, std::memory_order_relaxed); }
  // Drops one reference; the object is deleted when the count reaches zero.
  void release() const;
  int retainCount() const { return count_.load(std::memory_order_relaxed); }

  // The anchor for weak references, created on first use. The caller gets one anchor reference.
  WeakAnchor* AcquireWeakAnchor() const;

 protected:
  virtual ~Object();

 private:
  friend class WeakAnchor;
  // Increments the count unless it is already zero (the object is being destroyed).
  bool TryRetain() const;

  mutable std::atomic<int> count_{1};
  mutable std::atomic<WeakAnchor*> anchor_{nullptr};
};

}  // namespace ns
