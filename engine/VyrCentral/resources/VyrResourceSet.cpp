// VyrResourceSet: slots, the name index, member references and the destruction of members.
#include "engine/VyrCentral/resources/VyrResourceSet.h"

#include <algorithm>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserResourceSet.h"
#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

namespace {

// Stores resources in a fixed array of slots and finds them by name through a hash index of slot
// numbers. An occupied slot shows in slots_, index_, resource_count_, next_free_slot_ and the
// member's containing_sets_; AddResource updates them together, and removal by name, by pointer or
// by a dying member ends in DetachSlot, which undoes them together. Allocate and FreeAllocated
// take and drop member references and switch the lock, while DropMemberReferences settles the
// references of a member removed in between.
int ClampedSize(int max_size, const char* name) {
  const int size = std::clamp(max_size, 0, VyrResourceSet::kMaxSlots);
  if (size != max_size) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "VyrResourceSet - resource set %s asked for %d slots, given %d", name == nullptr ? "" : name,
                max_size, size);
  }
  return size;
}

}  // namespace

void VyrResourceSet::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  constexpr unsigned long kNoExtra = ~0ul;
  VyrCentralTypeDatabase::DefineType("VyrResourceBase", "Base resource type, not instanceable", nullptr,
                                     "VyrResourceSet");
  const int type =
      VyrCentralTypeDatabase::DefineType("VyrResourceSet", "Set of resources", "VyrResourceBase", nullptr);
  VyrCentralTypeDatabase::DefineTypeRawAttribute(type, "resources", "VyrResourceSetAccessor", 0, kNoExtra,
                                                 "Resources in the resource set");

  database->DefineType<VyrResourceSet>().DefineAttribute(
      "resources", "VyrResourceSetAccessor", std::make_unique<VyrSubObjectSerialiserResourceSet>());
}

VyrResourceSet::VyrResourceSet(int heap, const char* name, int max_size, bool add_reference, bool auto_delete)
    : VyrResourceBase(heap, name, auto_delete), add_reference_(add_reference), slots_(heap), index_(heap, 0) {
  const int size = ClampedSize(max_size, name);
  slots_.assign(static_cast<std::size_t>(size), nullptr);
  // Every slot is empty, so nothing can fail to go in.
  static_cast<void>(index_.RebuildIndex(slots_.data(), static_cast<unsigned>(size), 2 * size));
  // A set of size 0 has no slot to offer, so it counts as full from the start.
  next_free_slot_ = size > 0 ? 0 : -1;
}

VyrResourceSet::~VyrResourceSet() {
  BeginDestruction();
  VyrGlobalResourceSet::OnSetDestroyed(this);
  for (int slot = GetMaxSize() - 1; slot >= 0; --slot) {
    VyrResourceBase* resource = slots_[static_cast<std::size_t>(slot)];
    if (resource == nullptr) continue;
    // Deleting the member runs its BeginDestruction, which calls back into DetachResource and
    // empties its slots here. The check that follows compares pointers only, so it is valid even
    // when the member is gone.
    if (!resource->IsAutoDelete()) resource->Destroy();
    // An auto-delete member outlives the set; a member already being destroyed was not deleted by
    // Destroy. Neither may keep a record of this set.
    if (slots_[static_cast<std::size_t>(slot)] == resource) DetachSlot(slot);
  }
}

bool VyrResourceSet::AddResource(VyrResourceBase* resource) {
  if (resource == nullptr || locked_ || next_free_slot_ < 0) return false;
  const int slot = next_free_slot_;
  slots_[static_cast<std::size_t>(slot)] = resource;
  // Add receives only the slot number and reads the name through the slot, so the slot is filled
  // first and emptied again on failure.
  if (!index_.Add(static_cast<unsigned>(slot))) {
    slots_[static_cast<std::size_t>(slot)] = nullptr;
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrResourceSet: %s could not index %s; not added",
                GetObjectName(), resource->GetObjectName());
    return false;
  }
  // One record per slot: a resource added twice has two records of this set.
  resource->containing_sets_.push_back(this);
  ++resource_count_;
  next_free_slot_ = -1;
  // The slot just filled was the lowest empty one, so the search starts above it. With slots 0 and
  // 3 of four empty, filling 0 gives 3, and filling 3 leaves -1.
  for (int next = slot + 1; next < GetMaxSize(); ++next) {
    if (slots_[static_cast<std::size_t>(next)] == nullptr) {
      next_free_slot_ = next;
      break;
    }
  }
  return true;
}

bool VyrResourceSet::RemoveResource(const char* name) {
  if (name == nullptr) return false;
  const int slot = index_.Lookup(name);
  if (slot < 0) return false;
  VyrResourceBase* resource = slots_[static_cast<std::size_t>(slot)];
  // Out of the set before its reference goes: dropping it may destroy the resource.
  DetachSlot(slot);
  // One slot gives up one reference; the same resource in another slot keeps its own.
  DropMemberReferences(resource, 1);
  return true;
}

bool VyrResourceSet::RemoveResource(VyrResourceBase* resource) {
  // Detaching comes first and yields the number of references to drop, so a resource destroyed by
  // the drop is already out of this set.
  const int slots = DetachResource(resource);
  if (slots == 0) return false;
  DropMemberReferences(resource, slots);
  return true;
}

VyrResourceBase* VyrResourceSet::FetchResource(const char* name) const {
  if (name == nullptr) return nullptr;
  const int slot = index_.Lookup(name);
  return slot < 0 ? nullptr : slots_[static_cast<std::size_t>(slot)];
}

// Empty slots are not counted: for slots holding a, nothing, b, an n of 1 gives b.
VyrResourceBase* VyrResourceSet::FetchResource(unsigned long n) const {
  for (VyrResourceBase* resource : slots_) {
    if (resource == nullptr) continue;
    if (n == 0) return resource;
    --n;
  }
  return nullptr;
}

bool VyrResourceSet::HoldsResource(const VyrResourceBase* resource) const {
  return resource != nullptr && std::find(slots_.begin(), slots_.end(), resource) != slots_.end();
}

void VyrResourceSet::OnObjectSerialised(VyrNamedValueList& values) {
  VyrResourceBase::OnObjectSerialised(values);
  values.SetValue("max_size", GetMaxSize());
}

bool VyrResourceSet::Allocate(int /*heap*/, bool flag) {
  if (add_reference_) {
    for (VyrResourceBase* resource : slots_) {
      if (resource != nullptr) resource->AddRef(flag);
    }
  }
  // With additions refused from here on, no member can enter without the reference taken above.
  locked_ = true;
  return true;
}

void VyrResourceSet::FreeAllocated() {
  if (add_reference_) {
    // Re-read every slot: a member's last reference may destroy it, emptying its slot.
    for (int slot = GetMaxSize() - 1; slot >= 0; --slot) {
      VyrResourceBase* resource = slots_[static_cast<std::size_t>(slot)];
      if (resource != nullptr) resource->RemoveRef();
    }
  }
  locked_ = false;
}

void VyrResourceSet::DetachSlot(int slot) {
  VyrResourceBase* resource = slots_[static_cast<std::size_t>(slot)];
  // The index compares names through the slot, so it goes before the slot is cleared.
  index_.RemoveItem(resource->name_, static_cast<unsigned>(slot));
  slots_[static_cast<std::size_t>(slot)] = nullptr;
  --resource_count_;
  // Keeps the lowest empty slot: if it was 5, emptying 2 makes it 2, while emptying 7 leaves 5.
  if (next_free_slot_ < 0 || slot < next_free_slot_) next_free_slot_ = slot;
  VyrVector<VyrResourceSet*>& sets = resource->containing_sets_;
  // Drops one record only, the latest for this set. A reverse iterator's base() lies one element
  // further on, so std::next is needed to erase the record that was found.
  const auto record = std::find(sets.rbegin(), sets.rend(), this);
  if (record != sets.rend()) sets.erase(std::next(record).base());
}

// Scans the slots by pointer instead of asking the index, since several slots may hold the
// resource and other members may share its name. BeginDestruction relies on a result of 0 to
// discard a record that has no slot.
int VyrResourceSet::DetachResource(const VyrResourceBase* resource) {
  int detached = 0;
  if (resource == nullptr) return detached;
  for (int slot = 0; slot < GetMaxSize(); ++slot) {
    if (slots_[static_cast<std::size_t>(slot)] == resource) {
      DetachSlot(slot);
      ++detached;
    }
  }
  return detached;
}

void VyrResourceSet::DropMemberReferences(VyrResourceBase* resource, int slots) {
  if (!HoldsMemberReferences()) return;
  for (int i = 0; i < slots; ++i) {
    // Read before RemoveRef, which may delete the resource. With two slots and a count of 2, the
    // first pass continues and the second, at count 1, stops the loop.
    const bool last = resource->GetReferenceCount() <= 1;
    resource->RemoveRef();
    if (last) break;  // the resource may be gone
  }
}
