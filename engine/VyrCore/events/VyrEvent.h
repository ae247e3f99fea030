// Typed multicast events: an event is an ordered list of delegates, each one object together with
// one of its member functions, called in the order they were added when the owner raises the event.
//
// The family is spelled with five argument slots, unused ones filled with `Null`, and the count N of
// real arguments: `event_detail::EventType<1>::Create<int>` is an event raised with one int, its
// subscribers hand `Create<int>::MethodObject<T>` values (or an object and a member function) to
// `AddMethod` and `RemoveMethod`.
//
// Ownership: the event owns its delegates; subscribed objects are not owned, so a subscriber removes
// its delegates (or the owner clears the event) before the subscriber goes away.
//
// Changes during a raise: a delegate may add or remove delegates of the event it is called from, or
// clear it. Added delegates are appended (and reached by the running raise unless the adding
// delegate was the last entry when called); removed ones are never called again, and their entries
// are unlinked only when the outermost raise ends, so the running walk never touches a freed entry.
// Destroying the event itself from inside one of its delegates is not supported.
//
// Threads: add, remove and clear belong to the owner's thread, never concurrent with a raise on
// another thread. Several threads may raise an event nobody changes at the same time.
#pragma once

#include <atomic>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/VyrCore/containers/VyrContainers.h"

namespace event_detail {

// Placeholder of an unused argument slot.
struct Null {};

// Kind of a list entry. Method objects are the only delegates the engine creates; a removed entry
// stays in the list, inert, while a raise is walking it.
enum DelegateType { DELEGATE_REMOVED = 0, DELEGATE_METHOD_OBJECT = 2 };

// One token per subscribing class, so removal compares only delegates bound to the same class.
template <typename T>
struct ClassToken {
  static constexpr char id = 0;
};

// The abstract delegate over the real argument list. The base Invoke does nothing.
template <typename... A>
class DelegateOf {
 public:
  virtual ~DelegateOf() = default;
  virtual void Invoke(A...) {}

  // The class the delegate is bound to, or null for delegates bound to no object.
  const void* SubscriberClass() const { return subscriber_class_; }

 protected:
  explicit DelegateOf(const void* subscriber_class = nullptr) : subscriber_class_(subscriber_class) {}

 private:
  const void* subscriber_class_;
};

// A delegate bound to a member function of T; virtual member functions dispatch on the object's
// dynamic type at call time.
template <typename T, typename... A>
class MethodOf : public DelegateOf<A...> {
 public:
  using Method = void (T::*)(A...);

  MethodOf(T* object, Method method)
      : DelegateOf<A...>(&ClassToken<T>::id), object_(object), method_(method) {}

  void Invoke(A... args) override { (object_->*method_)(args...); }

  T* Object() const { return object_; }
  Method GetMethod() const { return method_; }

  // Same object and same member function (two null member functions are equal).
  bool IsBoundTo(const T* object, Method method) const { return object_ == object && method_ == method; }

 private:
  T* object_;
  Method method_;
};

// The value subscribers hand to AddMethod and RemoveMethod.
template <typename T, typename... A>
class MethodObjectOf : public MethodOf<T, A...> {
 public:
  using MethodOf<T, A...>::MethodOf;
};

// The raise operation and the delegate list it walks.
template <typename... A>
class InvokerOf {
 public:
  InvokerOf(const InvokerOf&) = delete;
  InvokerOf& operator=(const InvokerOf&) = delete;

  // Calls every delegate in order of addition. The entry after the one being called is fetched
  // before the call, so a delegate appended by the last entry is left for the next raise.
  void operator()(A... args) {
    RaiseScope scope(*this);
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      const auto next = std::next(entry);
      if (entry->kind == DELEGATE_METHOD_OBJECT) entry->delegate->Invoke(args...);
      entry = next;
    }
  }

 protected:
  struct Entry {
    DelegateType kind;
    std::unique_ptr<DelegateOf<A...>> delegate;
  };

  explicit InvokerOf(int heap) : entries_(heap) {}
  ~InvokerOf() = default;

  bool IsRaising() const { return raise_depth_.load(std::memory_order_relaxed) != 0; }

  // Removes an entry now, or marks it inert until the outermost raise ends.
  void Retire(typename VyrList<Entry>::iterator entry) {
    if (IsRaising()) {
      entry->kind = DELEGATE_REMOVED;
      has_retired_entries_ = true;
    } else {
      entries_.erase(entry);
    }
  }

  VyrList<Entry> entries_;

 private:
  class RaiseScope {
   public:
    explicit RaiseScope(InvokerOf& invoker) : invoker_(invoker) { invoker_.raise_depth_.fetch_add(1); }
    ~RaiseScope() {
      if (invoker_.raise_depth_.fetch_sub(1) == 1 && invoker_.has_retired_entries_) invoker_.UnlinkRetired();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

   private:
    InvokerOf& invoker_;
  };

  void UnlinkRetired() {
    entries_.remove_if([](const Entry& entry) { return entry.kind == DELEGATE_REMOVED; });
    has_retired_entries_ = false;
  }

  std::atomic<int> raise_depth_{0};
  bool has_retired_entries_ = false;
};

// The event: a list of (kind, delegate) entries on the owner's engine heap, in order of addition.
template <typename... A>
class EventOf : public InvokerOf<A...> {
  using typename InvokerOf<A...>::Entry;
  using InvokerOf<A...>::entries_;

 public:
  template <typename T>
  using MethodObject = MethodObjectOf<T, A...>;

  explicit EventOf(int heap = -1) : InvokerOf<A...>(heap) {}
  ~EventOf() { Clear(); }

  // Appends a delegate; adding the same object and member function twice calls it twice per raise.
  template <typename T>
  void AddMethod(T* object, typename MethodObject<T>::Method method) {
    AddMethod(MethodObject<T>(object, method));
  }
  template <typename T>
  void AddMethod(std::pair<T*, typename MethodObject<T>::Method> binding) {
    AddMethod(MethodObject<T>(binding.first, binding.second));
  }
  template <typename T>
  void AddMethod(const MethodObject<T>& method_object) {
    entries_.push_back(Entry{DELEGATE_METHOD_OBJECT, std::make_unique<MethodObject<T>>(method_object)});
  }

  // Removes the earliest entry bound to the same object and member function; nothing when absent.
  // Only entries added for the same subscriber class T are compared, so a subscriber removes with
  // the class it added with (AddMethod<Base>(this, ...) is undone by RemoveMethod<Base>(this, ...)).
  template <typename T>
  void RemoveMethod(T* object, typename MethodObject<T>::Method method) {
    RemoveMethod(MethodObject<T>(object, method));
  }
  template <typename T>
  void RemoveMethod(std::pair<T*, typename MethodObject<T>::Method> binding) {
    RemoveMethod(MethodObject<T>(binding.first, binding.second));
  }
  template <typename T>
  void RemoveMethod(const MethodObject<T>& method_object) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (entry->kind != DELEGATE_METHOD_OBJECT || entry->delegate->SubscriberClass() != &ClassToken<T>::id) {
        continue;
      }
      const auto* bound = static_cast<const MethodObject<T>*>(entry->delegate.get());
      if (bound->IsBoundTo(method_object.Object(), method_object.GetMethod())) {
        this->Retire(entry);
        return;
      }
    }
  }

  // Removes and destroys every delegate.
  void Clear() {
    if (!this->IsRaising()) {
      entries_.clear();
      return;
    }
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (entry->kind != DELEGATE_REMOVED) this->Retire(entry);
    }
  }
};

// Turns the five argument slots into the real argument list (the Null slots dropped) and checks
// that N counts them.
template <typename... A>
struct TypeList {};

template <typename Kept, typename... Rest>
struct DropNull {
  using type = Kept;
};
template <typename... Kept, typename First, typename... Rest>
struct DropNull<TypeList<Kept...>, First, Rest...>
    : DropNull<std::conditional_t<std::is_same_v<First, Null>, TypeList<Kept...>, TypeList<Kept..., First>>,
               Rest...> {};

template <int N, template <typename...> class Target, typename List>
struct Apply;
template <int N, template <typename...> class Target, typename... A>
struct Apply<N, Target, TypeList<A...>> {
  static_assert(sizeof...(A) == N, "N must count the event's real arguments");
  using type = Target<A...>;
};

template <int N, template <typename...> class Target, typename... Slots>
using ApplyArguments = typename Apply<N, Target, typename DropNull<TypeList<>, Slots...>::type>::type;

// Delegates bound to a member function of T, for one argument list.
template <typename... A>
struct MethodFamily {
  template <typename T>
  using Type = MethodOf<T, A...>;
};

template <int N>
struct Delegate {
  template <typename A1 = Null, typename A2 = Null, typename A3 = Null, typename A4 = Null,
            typename A5 = Null>
  using Given = ApplyArguments<N, DelegateOf, A1, A2, A3, A4, A5>;
};

template <int N>
struct CreateMethod {
  template <typename A1 = Null, typename A2 = Null, typename A3 = Null, typename A4 = Null,
            typename A5 = Null>
  using Given = ApplyArguments<N, MethodFamily, A1, A2, A3, A4, A5>;
};

template <int N>
struct AddInvoker {
  template <typename A1 = Null, typename A2 = Null, typename A3 = Null, typename A4 = Null,
            typename A5 = Null>
  using Given = ApplyArguments<N, InvokerOf, A1, A2, A3, A4, A5>;
};

template <int N>
struct EventType {
  template <typename A1 = Null, typename A2 = Null, typename A3 = Null, typename A4 = Null,
            typename A5 = Null>
  using Create = ApplyArguments<N, EventOf, A1, A2, A3, A4, A5>;
};

}  // namespace event_detail
