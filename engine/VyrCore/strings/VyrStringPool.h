// VyrStringPool: interns texts so that equal names share one private copy, which clients then
// compare by pointer. Pooled copies live as long as the pool: entries are used in order, never
// freed or reused, so a pointer returned by AddString stays valid until the pool is destroyed.
// Growth is by at most 512 entries at a time and is reported by one log line.
//
// Threads: no locks; a pool belongs to one thread (the global pool to the main thread).
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/containers/VyrHashIndex.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrStringPool {
 public:
  struct FreeText {
    void operator()(char* text) const { std::free(text); }
  };

  // One pooled text and its reference count; an empty entry has no text.
  struct PoolEntry {
    std::unique_ptr<char, FreeText> text;
    int reference_count = 0;
  };

  // The name index addresses at most this many entries, so the pool holds no more.
  static constexpr unsigned long kMaxEntries = 0xFFFF;
  static constexpr unsigned long kGrowthStep = 512;

  VyrStringPool(unsigned long size, int heap, const VyrString& name);
  VyrStringPool(const VyrStringPool&) = delete;
  VyrStringPool& operator=(const VyrStringPool&) = delete;

  // The pooled copy of `text`, its reference count raised by one; null for a null text. When the
  // pool is full at kMaxEntries a new text is not pooled: an error is logged and null returned.
  const char* AddString(const char* text);

  // Lowers the reference count of a pooled text; texts that are not pooled are ignored. The text
  // stays pooled whatever its count.
  void RemoveString(const char* text);

  // Sets the capacity to `size` (at most kMaxEntries, never below the entries in use).
  void Reserve(unsigned long size);

  unsigned long Capacity() const { return entries_.size(); }
  unsigned Count() const { return count_; }
  // The reference count of a pooled text, or 0 when the text is not pooled.
  int ReferenceCount(const char* text) const;

 private:
  struct TextOf {
    const char* operator()(const PoolEntry& entry) const { return entry.text.get(); }
  };

  void Grow();
  void RebuildIndex();

  VyrString name_;
  VyrVector<PoolEntry> entries_;
  VyrHashIndex<PoolEntry, TextOf> index_;
  unsigned count_ = 0;
};
