// VyrHandleManager: the release side of a table of generation-counted handles. Each entry begins
// with a 32-bit control word holding, from bit 0 up: the entry index or free-list link (index-bits
// wide), a generation counter (counter-bits wide), then one active bit. Removing a handle clears
// the active bit and pushes the entry onto the free list; the counter is left as it is.
//
// Handles are not made or looked up anywhere in the engine and no object is given a manager, so
// the Remove that a VyrObject with a handle and a manager calls when destroyed stays dormant.
// Threads: no locks; a table belongs to one thread.
#pragma once

#include <cstdint>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/containers/VyrHandle.h"

class VyrHandleManager {
 public:
  struct HandleEntry {
    uint32_t control = 0;
  };

  // A table of `entry_count` inactive entries, an empty live count and free-list head 0. The index,
  // counter and active bits must fit one word: index_bits + counter_bits < 32.
  VyrHandleManager(unsigned entry_count, uint8_t index_bits, uint8_t counter_bits, int heap);

  // Releases the handle's entry. A handle whose index lies outside the table, or whose entry is not
  // active (already removed), is ignored so the free list and the live count stay sound.
  void Remove(VyrHandle handle);

  // Clears bits from..to-1 of `word`, then ORs in `value` shifted left by `from`; bits of `value`
  // that do not fit the range are dropped. Requires from <= to <= 32.
  static void SetBitRange(uint32_t& word, uint32_t value, unsigned from, unsigned to);

  // Writes the active bit, the bit just above the counter (nonzero `active` sets it).
  void SetActive(HandleEntry& entry, unsigned active) const;
  bool IsActive(const HandleEntry& entry) const;

  HandleEntry& Entry(unsigned index) { return entries_[index]; }
  unsigned EntryCount() const { return static_cast<unsigned>(entries_.size()); }
  int LiveCount() const { return live_count_; }
  uint32_t FreeListHead() const { return free_list_head_; }

 private:
  uint32_t IndexOf(uint32_t word) const;
  unsigned ActiveBit() const { return index_bits_ + counter_bits_; }

  VyrVector<HandleEntry> entries_;
  int live_count_ = 0;
  uint32_t free_list_head_ = 0;
  uint8_t index_bits_;
  uint8_t counter_bits_;
};
