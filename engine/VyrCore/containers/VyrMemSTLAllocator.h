// The allocator of every engine container: system malloc/free, tagged with an integer heap id.
// The heap id is carried from allocator to allocator (copies, rebinds) but never selects where
// memory comes from; -1 means the caller had none.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

class VyrString;

template <typename T>
class VyrMemSTLAllocator {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::true_type;

  VyrMemSTLAllocator(int heap = -1) noexcept : heap_(heap) {}  // NOLINT: implicit by design
  template <typename U>
  VyrMemSTLAllocator(const VyrMemSTLAllocator<U>& other) noexcept : heap_(other.heap()) {}  // NOLINT

  int heap() const noexcept { return heap_; }

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* memory = std::malloc(count * sizeof(T));
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }

  void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

  // Element strings are copied from their source's NUL-terminated text into a fresh buffer, so an
  // element never shares storage with its source and ends at the source's first NUL.
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    if constexpr (sizeof...(Args) == 1 && std::is_same_v<U, VyrString> &&
                  (std::is_same_v<std::remove_cvref_t<Args>, VyrString> && ...) &&
                  (std::is_lvalue_reference_v<Args> && ...)) {
      ::new (static_cast<void*>(place)) U((args.c_str())...);
    } else {
      ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
  }

  template <typename U>
  bool operator==(const VyrMemSTLAllocator<U>&) const noexcept {
    return true;  // all memory comes from one malloc, whatever the tag
  }

 private:
  int heap_;
};
