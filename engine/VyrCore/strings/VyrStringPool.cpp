// VyrStringPool: interning, growth and reference counts.
#include "engine/VyrCore/strings/VyrStringPool.h"

#include <algorithm>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/strings/VyrStringHelper.h"

// Keeps one copy of each distinct text in an array filled from the front, with a hash index over
// it to find texts already pooled. AddString looks a text up first and takes the next free entry
// only for a new one, growing the array when it is full. Each change of the array's size is
// followed by an index rebuild.
VyrStringPool::VyrStringPool(unsigned long size, int heap, const VyrString& name)
    : name_(name), entries_(heap), index_(heap, static_cast<int>(2 * std::min(size, kMaxEntries))) {
  Reserve(size);
}

const char* VyrStringPool::AddString(const char* text) {
  if (text == nullptr) return nullptr;
  const int found = index_.Lookup(text);
  if (found >= 0) {
    PoolEntry& entry = entries_[static_cast<std::size_t>(found)];
    ++entry.reference_count;
    return entry.text.get();
  }
  if (count_ == entries_.size()) {
    if (entries_.size() >= kMaxEntries) {
      VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "%s VYRSTRINGPOOL: Full at %d entries, \"%s\" not pooled",
                  name_.c_str(), static_cast<int>(entries_.size()), text);
      return nullptr;
    }
    Grow();
  }
  // The text goes in before index_.Add, which is given only the entry's position and has to find
  // the text there.
  PoolEntry& entry = entries_[count_];
  entry.text.reset(VyrStringHelper::Duplicate(text, entries_.get_allocator().heap()));
  if (!index_.Add(count_)) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "%s VYRSTRINGPOOL: \"%s\" could not be indexed, not pooled",
                name_.c_str(), text);
    entry.text.reset();
    return nullptr;
  }
  // The count rises only after indexing succeeded, so an entry given up above is the one the next
  // new text takes.
  ++count_;
  ++entry.reference_count;
  return entry.text.get();
}

void VyrStringPool::RemoveString(const char* text) {
  if (text == nullptr) return;
  const int found = index_.Lookup(text);
  if (found >= 0) --entries_[static_cast<std::size_t>(found)].reference_count;
}

void VyrStringPool::Reserve(unsigned long size) {
  // The lower bound count_ keeps a smaller size from cutting off pooled texts. Resizing moves the
  // owning pointers, not the characters, so pointers already handed out stay valid.
  entries_.resize(std::clamp<unsigned long>(size, count_, kMaxEntries));
  RebuildIndex();
}

int VyrStringPool::ReferenceCount(const char* text) const {
  const int found = text == nullptr ? -1 : index_.Lookup(text);
  return found >= 0 ? entries_[static_cast<std::size_t>(found)].reference_count : 0;
}

void VyrStringPool::Grow() {
  const unsigned long capacity = entries_.size();
  // Doubles up to 512 entries, then adds 512 at a time: 0 becomes 512, 100 becomes 200, 1024
  // becomes 1536.
  const unsigned long grown = capacity == 0 ? kGrowthStep : std::min(capacity + kGrowthStep, 2 * capacity);
  const unsigned long new_capacity = std::min(grown, kMaxEntries);
  entries_.resize(new_capacity);
  RebuildIndex();
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ALWAYS, "%s VYRSTRINGPOOL: Resizing to %d", name_.c_str(),
              static_cast<int>(new_capacity));
}

void VyrStringPool::RebuildIndex() {
  // The resize may have moved the array, so the index is given its current address, with a size of
  // two per entry.
  if (!index_.RebuildIndex(entries_.data(), static_cast<unsigned>(entries_.size()),
                           static_cast<int>(2 * entries_.size()))) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "%s VYRSTRINGPOOL: the index could not take every string",
                name_.c_str());
  }
}
