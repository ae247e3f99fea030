// ZDHolder<T, Hold>: the one shape shared by ZDPointer (counted client objects) and ZDRetainedPtr
// (platform objects). A holder keeps one raw pointer, which may be null; holding a non-null object
// means one hold of it, taken with Hold::Take and dropped with Hold::Drop. Not thread-safe.
#pragma once

template <typename T, typename Hold>
class ZDHolder {
 public:
  ZDHolder() = default;
  // Takes a hold of object when it is not null.
  explicit ZDHolder(T* object) : object_(object) { TakeHold(object_); }
  ZDHolder(const ZDHolder& other) : ZDHolder(other.object_) {}
  template <typename U>
  ZDHolder(const ZDHolder<U, Hold>& other) : ZDHolder(other.get()) {}  // NOLINT: upcasts only
  ~ZDHolder() { DropHold(object_); }

  // Assigning the held value again changes nothing, so it never frees the object. Otherwise the
  // new value is held before the old hold is dropped: the old object may own the only other hold
  // of the new one (p = p->next), and its destructor may look at this holder.
  ZDHolder& operator=(T* object) {
    reset(object);
    return *this;
  }
  ZDHolder& operator=(const ZDHolder& other) { return *this = other.object_; }
  template <typename U>
  ZDHolder& operator=(const ZDHolder<U, Hold>& other) {
    return *this = other.get();
  }
  void reset(T* object = nullptr) {
    if (object == object_) return;
    T* old = object_;
    object_ = object;
    TakeHold(object_);
    DropHold(old);
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  static void TakeHold(T* object) {
    if (object != nullptr) Hold::Take(object);
  }
  static void DropHold(T* object) {
    if (object != nullptr) Hold::Drop(object);
  }

  T* object_ = nullptr;
};
