// VyrNamedValueList: slots, free-slot reuse and the name index.
#include "engine/VyrCore/values/VyrNamedValueList.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/values/VyrStringNamedValueList.h"

// Named values live in a slot vector, with a stack of free slot numbers and a hash index from name
// to slot beside it. AddValue looks the name up first, then picks the existing slot, a free one or
// a new one; removal undoes the index entry, clears the name and stacks the slot. The three
// containers must change together, and the index must be rebuilt when the vector moves its
// elements.
VyrNamedValueList::VyrNamedValueList(int capacity, int heap)
    : values_(heap), free_slots_(heap), index_(heap, 0), capacity_(capacity) {
  InitialiseList(capacity);
}

VyrNamedValueList::VyrNamedValueList(const VyrString& text, const VyrString& separator, int capacity,
                                     int heap)
    : VyrNamedValueList(capacity, heap) {
  // The delegated constructor has already set up slots and index, so the parser can call AddValue
  // on this list.
  VyrStringNamedValueList::ToList(*this, text, separator);
}

VyrNamedValueList::~VyrNamedValueList() = default;

void VyrNamedValueList::InitialiseList(int capacity) {
  // With a capacity of 8, slot 0 exists and is free, so the first addition takes slot 0 and the
  // next seven fill the reserved room without moving the vector.
  if (capacity > 0) {
    values_.push_back(VyrNamedValue(values_.get_allocator().heap()));
    free_slots_.push_back(0);
    values_.reserve(static_cast<std::size_t>(capacity));
  }
  // Sized from the slots' capacity, not the constructor's: after Clear the vector keeps the room
  // it grew to, and slots added within that room are indexed one by one.
  RebuildIndex();
}

bool VyrNamedValueList::RebuildIndex() {
  if (index_.RebuildIndex(values_.data(), static_cast<unsigned>(values_.size()),
                          static_cast<int>(2 * values_.capacity()))) {
    return true;
  }
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
              "VyrNamedValueList: the name index could not take all %d values",
              static_cast<int>(values_.size()));
  return false;
}

int VyrNamedValueList::AddValue(const VyrNamedValue& value) {
  const char* name = value.GetName();
  // Nameless values skip the lookup and the index, so two of them never replace each other.
  const int existing = name == nullptr ? -1 : index_.Lookup(name);
  if (existing >= 0) {
    values_[static_cast<std::size_t>(existing)] = value;
    return existing;
  }
  // A free slot can still be reused at the limit, because reuse does not lengthen the vector.
  if (free_slots_.empty() && values_.size() >= Index::kNoItem) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrNamedValueList: full at %d values, \"%s\" not added",
                static_cast<int>(values_.size()), name == nullptr ? "" : name);
    return -1;
  }
  int slot;
  bool indexed = true;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
    values_[static_cast<std::size_t>(slot)] = value;
    if (name != nullptr) indexed = index_.Add(static_cast<unsigned>(slot));
  } else {
    const VyrNamedValue* before = values_.data();
    values_.push_back(value);
    slot = static_cast<int>(values_.size()) - 1;
    // Growth that moved the elements leaves the index pointing at the old storage, so it is
    // rebuilt. The size test covers a first element placed in room kept from before a Clear, where
    // the address does not change.
    if (values_.data() != before || values_.size() == 1) {
      indexed = RebuildIndex();
    } else if (name != nullptr) {
      indexed = index_.Add(static_cast<unsigned>(slot));
    }
  }
  if (indexed) return slot;
  // A value that cannot be found by its name is not kept: its slot goes back, nameless and free.
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrNamedValueList: \"%s\" could not be indexed, not added",
              name == nullptr ? "" : name);
  // The index takes names from the slots themselves (Add receives just a slot number), so the
  // entry is removed while the slot still has its name.
  if (name != nullptr) index_.RemoveItem(name, static_cast<unsigned>(slot));
  values_[static_cast<std::size_t>(slot)].SetName(static_cast<const char*>(nullptr));
  free_slots_.push_back(slot);
  return -1;
}

VyrVariant* VyrNamedValueList::GetNamedValue(const char* name) {
  const int slot = name == nullptr ? -1 : index_.Lookup(name);
  return slot < 0 ? nullptr : &values_[static_cast<std::size_t>(slot)];
}

const VyrVariant* VyrNamedValueList::GetNamedValue(const char* name) const {
  const int slot = name == nullptr ? -1 : index_.Lookup(name);
  return slot < 0 ? nullptr : &values_[static_cast<std::size_t>(slot)];
}

bool VyrNamedValueList::RemoveNamedValue(const VyrString& name) {
  const int slot = index_.Lookup(name.c_str());
  if (slot < 0) return false;
  // Index first, then the name, for the same reason as in AddValue. If slots 1 and 3 are removed
  // in that order, the next new name gets slot 3.
  index_.Remove(name.c_str());
  values_[static_cast<std::size_t>(slot)].SetName(static_cast<const char*>(nullptr));
  free_slots_.push_back(slot);
  return true;
}

void VyrNamedValueList::Clear() {
  values_.clear();
  // The old free slot numbers refer to destroyed elements and must not survive into the new list.
  free_slots_.clear();
  InitialiseList(capacity_);
}
