// ns::Dictionary: string keys to ns::Value, kept in insertion order. Signing, encoding and stored
// files depend on that order, so iteration always visits entries in the order their keys were first
// set; replacing a key's value keeps its place, removing a key closes the gap.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ns/collections/Value.h"

namespace ns {

class Dictionary {
 public:
  using Entry = std::pair<std::string, Value>;

  Dictionary() = default;
  Dictionary(std::initializer_list<Entry> entries);

  // Makes room for a number of entries (the platform's dictionary-with-capacity).
  void reserve(size_t capacity);

  size_t count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // The value for the key, or null when the key is absent.
  const Value* find(std::string_view key) const;
  // The value for the key; a null value when the key is absent.
  Value objectForKey(std::string_view key) const;

  // Sets the value; a new key goes last, an existing key keeps its place.
  void setObject(Value value, std::string_view key);
  void removeObjectForKey(std::string_view key);
  void removeAllObjects();

  std::vector<std::string> allKeys() const;
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  // Equal when both hold the same keys with equal values, in any order.
  bool operator==(const Dictionary& other) const;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> positions_;
};

}  // namespace ns
