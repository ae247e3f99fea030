// VyrHandleManager: control-word bit fields and handle release.
#include "engine/VyrCore/containers/VyrHandleManager.h"

namespace {

// Packs and unpacks handle control words and returns released entries to the free list. Removal
// takes the entry's index from the handle, links the entry ahead of the old head and then drops it
// from the live count. Masks are built in 64 bits so that a 32-bit range does not overflow the
// shift.
uint32_t LowBits(unsigned count) { return static_cast<uint32_t>((uint64_t{1} << count) - 1); }

}  // namespace

VyrHandleManager::VyrHandleManager(unsigned entry_count, uint8_t index_bits, uint8_t counter_bits, int heap)
    : entries_(heap), index_bits_(index_bits), counter_bits_(counter_bits) {
  entries_.resize(entry_count);
}

void VyrHandleManager::Remove(VyrHandle handle) {
  const uint32_t index = IndexOf(handle.Value());
  if (index >= entries_.size() || !IsActive(entries_[index])) return;
  HandleEntry& entry = entries_[index];
  // The old head must be stored before line order moves on to replacing it, or the rest of the
  // list is lost.
  SetBitRange(entry.control, free_list_head_, 0, index_bits_);
  SetActive(entry, 0);
  free_list_head_ = index;
  --live_count_;
}

void VyrHandleManager::SetBitRange(uint32_t& word, uint32_t value, unsigned from, unsigned to) {
  // With from 4, to 8 and value 5, range is 0xF0, so a word of 0xFF becomes 0x5F.
  const uint64_t range = ((uint64_t{1} << (to - from)) - 1) << from;
  word = static_cast<uint32_t>((word & ~range) | ((uint64_t{value} << from) & range));
}

void VyrHandleManager::SetActive(HandleEntry& entry, unsigned active) const {
  SetBitRange(entry.control, active != 0 ? 1u : 0u, ActiveBit(), ActiveBit() + 1);
}

bool VyrHandleManager::IsActive(const HandleEntry& entry) const {
  return ((entry.control >> ActiveBit()) & 1u) != 0;
}

uint32_t VyrHandleManager::IndexOf(uint32_t word) const { return word & LowBits(index_bits_); }
