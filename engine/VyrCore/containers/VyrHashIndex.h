// VyrHashIndex: an open-addressing index of names laid over an array that its owner keeps (string
// pool, named-value lists, resource sets, factories, fonts, translators). The index never owns the
// entries. Slots are kept at twice the owner's capacity so probe runs stay short; stored hashes are
// compared before names. Items are 16-bit, so one index covers at most 65,535 entries.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/VyrCore/containers/VyrContainers.h"

template <typename Key>
struct HashFunction;

// Text hash: h = (h << 4) + byte (sign-extended); when the top four bits are set they are folded
// back in at bit 4 (and, unlike the classic ELF hash, left set).
template <>
struct HashFunction<const char*> {
  uint32_t operator()(const char* text) const {
    uint32_t h = 0;
    for (; *text != '\0'; ++text) {
      h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*text)));
      const uint32_t top = h & 0xF0000000u;
      if (top != 0) h ^= top >> 24;
    }
    return h;
  }
};

template <>
struct HashFunction<int> {
  uint32_t operator()(int key) const { return static_cast<uint32_t>(key); }
};

namespace vyr_hash_index_detail {
inline bool IsPresent(const char* key) { return key != nullptr; }
inline bool IsPresent(int) { return true; }
inline bool KeysEqual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
inline bool KeysEqual(int a, int b) { return a == b; }
}  // namespace vyr_hash_index_detail

// Entry: the owner's element type. Accessor: a callable giving an entry's key (a null text for an
// empty entry). Key: const char* or int.
template <typename Entry, typename Accessor, typename Key = const char*, typename Hasher = HashFunction<Key>>
class VyrHashIndex {
 public:
  static constexpr uint16_t kNoItem = 0xFFFF;
  static constexpr uint32_t kNoHome = 0xFFFFFFFFu;

  // One slot of the table. The home slot is kept 32-bit so tables of more than 65,535 slots
  // (owners of over 32,767 entries) cannot mistake a slot number for the empty marker.
  struct Index {
    uint32_t hash = 0;
    uint16_t item = kNoItem;
    uint32_t home = kNoHome;
    bool IsEmpty() const { return home == kNoHome; }
  };

  VyrHashIndex(int heap, int reserve, Accessor accessor = Accessor()) : slots_(heap), accessor_(accessor) {
    if (reserve > 0) slots_.reserve(static_cast<std::size_t>(reserve));
  }

  // Points the index at the owner's array and re-adds every entry that has a key. The table gets
  // slot_count slots, or twice count when slot_count is not positive. False when some keyed entry
  // could not be indexed (see Add); the owner reports it.
  [[nodiscard]] bool RebuildIndex(const Entry* entries, unsigned count, int slot_count) {
    entries_ = entries;
    const std::size_t size = slot_count > 0 ? static_cast<std::size_t>(slot_count) : 2u * count;
    slots_.assign(size, Index());
    bool all_added = true;
    for (unsigned i = 0; i < count; ++i) {
      if (vyr_hash_index_detail::IsPresent(accessor_(entries_[i])) && !Add(i)) all_added = false;
    }
    return all_added;
  }

  // Indexes entry `item`. Returns false (and indexes nothing) when the item cannot be represented
  // (65,535 and above) or the table has no free slot; the owner reports it, since the entry is then
  // not found by its key.
  [[nodiscard]] bool Add(unsigned item) {
    const std::size_t size = slots_.size();
    if (size == 0 || item >= kNoItem) return false;
    const uint32_t hash = hasher_(accessor_(entries_[item]));
    const std::size_t home = hash % size;
    for (std::size_t step = 0, slot = home; step < size; ++step, slot = Next(slot)) {
      if (slots_[slot].IsEmpty()) {
        slots_[slot] = Index{hash, static_cast<uint16_t>(item), static_cast<uint32_t>(home)};
        return true;
      }
    }
    return false;
  }

  // The item index of the entry with this key, or -1.
  int Lookup(const Key& key) const {
    const long slot = FindSlot(key);
    return slot < 0 ? -1 : slots_[static_cast<std::size_t>(slot)].item;
  }

  // Removes the key (its first entry on the probe path), closing the gap by a backward shift that
  // follows runs across the end of the table, so every remaining entry stays reachable from its
  // home slot.
  void Remove(const Key& key) { RemoveSlot(FindSlot(key)); }

  // Removes the entry `item` filed under `key`, for owners whose keys may repeat; nothing when that
  // item is not indexed under the key.
  void RemoveItem(const Key& key, unsigned item) { RemoveSlot(FindSlot(key, item)); }

  std::size_t SlotCount() const { return slots_.size(); }
  const Index& Slot(std::size_t slot) const { return slots_[slot]; }

 private:
  static constexpr unsigned kAnyItem = 0xFFFFFFFFu;

  std::size_t Next(std::size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }

  // The walk visits each other slot at most once, so it ends on a table with no empty slot too.
  void RemoveSlot(long found) {
    if (found < 0) return;
    const std::size_t size = slots_.size();
    std::size_t hole = static_cast<std::size_t>(found);
    std::size_t slot = Next(hole);
    for (std::size_t step = 1; step < size && !slots_[slot].IsEmpty(); ++step, slot = Next(slot)) {
      // An entry may fill the hole when its home does not lie cyclically after the hole, i.e. its
      // probe run from home passes through the hole.
      const std::size_t distance_from_home = (slot + size - slots_[slot].home) % size;
      const std::size_t distance_from_hole = (slot + size - hole) % size;
      if (distance_from_home >= distance_from_hole) {
        slots_[hole] = slots_[slot];
        hole = slot;
      }
    }
    slots_[hole] = Index();
  }

  // The slot of the first entry on the key's probe path that has the key (and is `item`, unless
  // any item will do), or -1.
  long FindSlot(const Key& key, unsigned item = kAnyItem) const {
    const std::size_t size = slots_.size();
    if (size == 0) return -1;
    const uint32_t hash = hasher_(key);
    for (std::size_t step = 0, slot = hash % size; step < size && !slots_[slot].IsEmpty();
         ++step, slot = Next(slot)) {
      const Index& index = slots_[slot];
      if (index.hash == hash && (item == kAnyItem || index.item == item) &&
          vyr_hash_index_detail::KeysEqual(accessor_(entries_[index.item]), key)) {
        return static_cast<long>(slot);
      }
    }
    return -1;
  }

  const Entry* entries_ = nullptr;
  VyrVector<Index> slots_;
  Accessor accessor_;
  Hasher hasher_;
};
