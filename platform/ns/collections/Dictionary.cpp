// Insertion-ordered dictionaries.
#include "platform/ns/collections/Dictionary.h"

namespace ns {

// Keeps entries in a vector in insertion order, with a hash map from each key to its index in that
// vector. Every change must update both, or lookups would reach the wrong entry. When the list
// repeats a key, the first occurrence fixes the place and the last one gives the value.
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
  reserve(entries.size());
  for (const Entry& entry : entries) setObject(entry.second, entry.first);
}

void Dictionary::reserve(size_t capacity) {
  entries_.reserve(capacity);
  positions_.reserve(capacity);
}

// The pointer goes into entries_, so adding or removing entries can invalidate it.
const Value* Dictionary::find(std::string_view key) const {
  auto position = positions_.find(key);
  return position == positions_.end() ? nullptr : &entries_[position->second].second;
}

Value Dictionary::objectForKey(std::string_view key) const {
  const Value* value = find(key);
  return value != nullptr ? *value : Value();
}

void Dictionary::setObject(Value value, std::string_view key) {
  auto position = positions_.find(key);
  if (position != positions_.end()) {
    entries_[position->second].second = std::move(value);
    return;
  }
  // The size before the append is the new entry's index, so this line must come before the next.
  positions_.emplace(std::string(key), entries_.size());
  entries_.emplace_back(std::string(key), std::move(value));
}

void Dictionary::removeObjectForKey(std::string_view key) {
  auto position = positions_.find(key);
  if (position == positions_.end()) return;
  size_t removed = position->second;
  positions_.erase(position);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
  // Later entries have moved down by one. Removing b from a, b, c changes c's index from 2 to 1.
  // This makes a removal linear in the number of entries.
  for (auto& [name, index] : positions_) {
    if (index > removed) --index;
  }
}

void Dictionary::removeAllObjects() {
  entries_.clear();
  positions_.clear();
}

std::vector<std::string> Dictionary::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.push_back(entry.first);
  return keys;
}

bool Dictionary::operator==(const Dictionary& other) const {
  // Keys are unique, so equal counts plus every key here found in other mean equal key sets.
  if (count() != other.count()) return false;
  for (const Entry& entry : entries_) {
    const Value* value = other.find(entry.first);
    if (value == nullptr || !(*value == entry.second)) return false;
  }
  return true;
}

}  // namespace ns
