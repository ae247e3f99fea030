// VyrNamedValueList: a bag of named values kept in slots and found by name through a VyrHashIndex.
// Removing a value frees its slot (the value stays, nameless) for the next addition, most recently
// freed first; adding a name that is already present replaces that slot's value. With a capacity
// above 0 the list starts with one free nameless slot.
//
// The index points into the slot vector, so a list is neither copied nor moved.
// Threads: main thread only (names come from the global string pool).
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/containers/VyrHashIndex.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/values/VyrNamedValue.h"

class VyrNamedValueList {
 public:
  VyrNamedValueList(int capacity, int heap);
  // As above, then the values of `text` (VyrStringNamedValueList::ToList).
  VyrNamedValueList(const VyrString& text, const VyrString& separator, int capacity, int heap);
  VyrNamedValueList(const VyrNamedValueList&) = delete;
  VyrNamedValueList& operator=(const VyrNamedValueList&) = delete;
  virtual ~VyrNamedValueList();

  // Stores `value` and returns its slot: the slot of the same name when there is one, else the most
  // recently freed slot, else a new one. A list holds at most 65,535 slots (the index's limit); a
  // further value, or one the name index cannot take, is refused with a log line and -1.
  int AddValue(const VyrNamedValue& value);

  // The value of that name, or null (also for a null name). Valid until the list next changes.
  VyrVariant* GetNamedValue(const char* name);
  const VyrVariant* GetNamedValue(const char* name) const;

  // Frees the name's slot; true when the name was present.
  bool RemoveNamedValue(const VyrString& name);

  // Updates the value of that name in place, or adds it (heap -1).
  template <typename T>
  void SetValue(const char* name, const T& value) {
    VyrVariant* existing = GetNamedValue(name);
    if (existing != nullptr) {
      existing->SetValue(value);
    } else {
      AddValue(VyrNamedValue(name, value, -1));
    }
  }

  // Destroys every value and starts again with the capacity given at construction.
  void Clear();

  // Every slot, free ones (nameless) included, in slot order.
  const VyrVector<VyrNamedValue>& GetValues() const { return values_; }
  // The number of slots in use: slots minus free slots.
  int GetNumValuesInUse() const { return static_cast<int>(values_.size() - free_slots_.size()); }

 private:
  struct NameOf {
    const char* operator()(const VyrNamedValue& value) const { return value.GetName(); }
  };

  using Index = VyrHashIndex<VyrNamedValue, NameOf>;

  void InitialiseList(int capacity);
  // False (logged) when some named value did not go into the index.
  bool RebuildIndex();

  VyrVector<VyrNamedValue> values_;
  VyrVector<int> free_slots_;
  Index index_;
  int capacity_;
};
