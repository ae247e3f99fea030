// The engine's containers: the standard containers over VyrMemSTLAllocator. Every constructor
// takes the heap id as an int (-1 when the caller has none); the id is a tag only.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <stack>
#include <vector>

#include "engine/VyrCore/containers/VyrMemSTLAllocator.h"

// Derives thin wrappers from the standard containers, whose constructors turn a heap id into the
// allocator handed to the base. Elements, iteration and growth are left to the standard class. The
// bases have no virtual destructor, so an object must not be deleted through a base pointer.
template <typename T>
class VyrVector : public std::vector<T, VyrMemSTLAllocator<T>> {
 public:
  using Base = std::vector<T, VyrMemSTLAllocator<T>>;
  // The single int is a heap id, not a size: VyrVector<int> v(5) is empty with tag 5.
  explicit VyrVector(int heap = -1) : Base(VyrMemSTLAllocator<T>(heap)) {}
  // The heap has no default here, so a count and a value alone do not select this constructor.
  VyrVector(std::size_t count, const T& value, int heap) : Base(count, value, VyrMemSTLAllocator<T>(heap)) {}
  // A copy carries heap -1, whatever the source's tag.
  VyrVector(const VyrVector& other) : Base(other.begin(), other.end(), VyrMemSTLAllocator<T>(-1)) {}
  // Declaring the copy constructor suppresses the implicit moves, so they are restored here. Being
  // noexcept lets an outer vector move its inner vectors when it grows.
  VyrVector(VyrVector&&) noexcept = default;
  VyrVector& operator=(const VyrVector&) = default;
  VyrVector& operator=(VyrVector&&) noexcept = default;
};

template <typename T>
class VyrList : public std::list<T, VyrMemSTLAllocator<T>> {
 public:
  using Base = std::list<T, VyrMemSTLAllocator<T>>;
  explicit VyrList(int heap = -1) : Base(VyrMemSTLAllocator<T>(heap)) {}
};

template <typename T>
class VyrDeque : public std::deque<T, VyrMemSTLAllocator<T>> {
 public:
  using Base = std::deque<T, VyrMemSTLAllocator<T>>;
  explicit VyrDeque(int heap = -1) : Base(VyrMemSTLAllocator<T>(heap)) {}
};

template <typename Key, typename Value>
class VyrMap : public std::map<Key, Value, std::less<Key>, VyrMemSTLAllocator<std::pair<const Key, Value>>> {
 public:
  using Base = std::map<Key, Value, std::less<Key>, VyrMemSTLAllocator<std::pair<const Key, Value>>>;
  // The allocator's value type must be the map's own pair, with the key const.
  explicit VyrMap(int heap = -1) : Base(VyrMemSTLAllocator<std::pair<const Key, Value>>(heap)) {}
};

template <typename T>
class VyrSet : public std::set<T, std::less<T>, VyrMemSTLAllocator<T>> {
 public:
  using Base = std::set<T, std::less<T>, VyrMemSTLAllocator<T>>;
  explicit VyrSet(int heap = -1) : Base(VyrMemSTLAllocator<T>(heap)) {}
};

template <typename T>
class VyrStack : public std::stack<T, VyrDeque<T>> {
 public:
  using Base = std::stack<T, VyrDeque<T>>;
  // The stack has no allocator of its own choosing; the tag travels in the deque it is built from.
  explicit VyrStack(int heap = -1) : Base(VyrDeque<T>(heap)) {}
};

// N elements held inline, each value-initialised.
template <typename T, std::size_t N>
class VyrArray : public std::array<T, N> {
 public:
  // The empty braces zero built-in element types, which a plain std::array local would leave
  // indeterminate. Having a constructor also means that brace lists of elements are not accepted.
  VyrArray() : std::array<T, N>{} {}
};
