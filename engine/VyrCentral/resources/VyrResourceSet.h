// VyrResourceSet: a resource that holds a fixed number of slots for other resources, found by name
// through a VyrHashIndex over the slots (twice as many buckets as slots). The global resource set
// (VyrGlobalResourceSet) is one; further sets come from the resource factory.
//
// States: unlocked (constructed, or after FreeAllocated) --Allocate (first AddRef)--> locked
// --FreeAllocated (last RemoveRef)--> unlocked. A locked set refuses additions; members can be
// removed at any time. With add-reference, Allocate takes one reference on every member (slot
// order) and FreeAllocated drops them again (last slot first); while the set holds those
// references, removing a member drops its reference.
//
// Ownership: the set does not own its members' references, but its destruction destroys every
// member that is not auto-delete (last slot first); auto-delete members go with their own last
// reference. A member that is destroyed elsewhere leaves the set first.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/containers/VyrHashIndex.h"

class VyrCentralTypeDatabase2;

class VyrResourceSet : public VyrResourceBase {
  VYR_RUNTIME_TYPE(VyrResourceSet, VyrResourceBase)

 public:
  // Slots are numbered by the index's 16-bit items, so a set holds at most this many.
  static constexpr int kMaxSlots = 65535;

  // Declares "VyrResourceBase" and "VyrResourceSet" (with its members, "resources") in the
  // name-keyed type database, and "VyrResourceSet" with "resources" in `database`. The members are
  // served on the set itself by the "VyrResourceSetAccessor" sub-object serialiser.
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  // A set of `max_size` empty slots (a size outside 0..kMaxSlots is logged and clamped).
  VyrResourceSet(int heap, const char* name, int max_size, bool add_reference, bool auto_delete);
  // Destroys the members that are not auto-delete, last slot first.
  ~VyrResourceSet() override;

  // Stores the resource in the lowest empty slot. False, storing nothing, while the set is locked
  // or full (or for null). Neither the resource's count nor duplicate names are checked.
  bool AddResource(VyrResourceBase* resource);
  // Removes the member of that name found first on the index's probe path; true when there was one.
  bool RemoveResource(const char* name);
  // Removes this very member (every slot holding it), whatever other members share its name; true
  // when the set held it.
  bool RemoveResource(VyrResourceBase* resource);
  // The member of that name found first on the index's probe path, or null.
  VyrResourceBase* FetchResource(const char* name) const;
  // The n-th present member in slot order, counting from 0, or null.
  VyrResourceBase* FetchResource(unsigned long n) const;
  // True when some slot holds this very resource.
  bool HoldsResource(const VyrResourceBase* resource) const;

  int GetResourceCount() const { return resource_count_; }
  int GetMaxSize() const { return static_cast<int>(slots_.size()); }
  bool IsLocked() const { return locked_; }
  bool IsFull() const { return next_free_slot_ < 0; }
  bool AddsReferences() const { return add_reference_; }
  // The lowest empty slot, -1 when the set is full.
  int GetNextFreeSlot() const { return next_free_slot_; }

  // The resource's values, then "max_size".
  void OnObjectSerialised(VyrNamedValueList& values) override;
  // With add-reference, AddRef(flag) on every member in slot order; then locks the set.
  bool Allocate(int heap, bool flag) override;
  // With add-reference, RemoveRef on every member from the last slot to the first; then unlocks.
  void FreeAllocated() override;

 private:
  friend class VyrResourceBase;

  // The stored name itself rather than the virtual GetObjectName: a member is still taken out of
  // the index while it is being destroyed, and its key must not change.
  struct NameOf {
    const char* operator()(const VyrResourceBase* resource) const {
      return resource == nullptr ? nullptr : resource->name_;
    }
  };
  using Index = VyrHashIndex<VyrResourceBase*, NameOf>;

  // Empties the slot: index entry, count, next free slot and the member's record of this set. The
  // member's references are not touched.
  void DetachSlot(int slot);
  // Empties every slot holding `resource` and returns how many there were; references untouched
  // (for a member that is being destroyed).
  int DetachResource(const VyrResourceBase* resource);
  // Drops the references Allocate took for `slots` slots of `resource`, when the set holds them.
  // May destroy the resource.
  void DropMemberReferences(VyrResourceBase* resource, int slots);
  // Whether removing a member must drop the reference that Allocate took on it.
  bool HoldsMemberReferences() const { return add_reference_ && locked_; }

  bool add_reference_;
  VyrVector<VyrResourceBase*> slots_;
  Index index_;
  int next_free_slot_ = 0;
  int resource_count_ = 0;
  bool locked_ = false;
};
