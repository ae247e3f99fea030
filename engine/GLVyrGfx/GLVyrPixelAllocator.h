// GLVyrPixelAllocator: std::allocator that leaves new elements default-initialised, so a pixel
// buffer sized before the decoder writes every byte of it is not zero-filled first (a wasted pass
// over megabytes of fresh pages for each texture).
#pragma once

#include <memory>
#include <new>
#include <utility>

template <typename T>
struct GLVyrPixelAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = GLVyrPixelAllocator<U>;
  };

  GLVyrPixelAllocator() = default;
  template <typename U>
  GLVyrPixelAllocator(const GLVyrPixelAllocator<U>&) noexcept {}  // NOLINT: rebinding copies are implicit

  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      ::new (static_cast<void*>(place)) U;
    } else {
      ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
  }
};
