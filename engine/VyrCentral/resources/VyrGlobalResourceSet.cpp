// VyrGlobalResourceSet: the single global set, owned as a resource (it deletes itself through
// Destroy) and forgotten by its destructor.
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"

#include "engine/VyrCore/common/VyrLog.h"

namespace {

// Keeps one process-wide pointer to a resource set and passes additions, removals and name lookups
// on to it. Until Initialise has made the set, AddResource and RemoveResource return false and
// FetchResource returns null. Cleanup only asks the set to destroy itself; the pointer is cleared
// by the set's destructor, through OnSetDestroyed.
VyrResourceSet*& GlobalSet() {
  static VyrResourceSet* instance = nullptr;
  return instance;
}

}  // namespace

bool VyrGlobalResourceSet::Initialise(int heap, int max_size) {
  if (GlobalSet() == nullptr) {
    GlobalSet() = new VyrResourceSet(heap, "global", max_size, false, true);
  }
  return true;
}

void VyrGlobalResourceSet::Cleanup() {
  if (GlobalSet() != nullptr) GlobalSet()->Destroy();
}

VyrResourceSet* VyrGlobalResourceSet::GetInstance() { return GlobalSet(); }

bool VyrGlobalResourceSet::AddResource(VyrResourceBase* resource) {
  if (resource == nullptr) return false;
  VyrResourceSet* set = GlobalSet();
  if (set != nullptr && set->AddResource(resource)) return true;
  const char* reason = set == nullptr    ? "there is no global resource set"
                       : set->IsLocked() ? "the global resource set is locked"
                                         : "the global resource set is full";
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrGlobalResourceSet::AddResource - %s not added: %s",
              resource->GetObjectName(), reason);
  return false;
}

bool VyrGlobalResourceSet::RemoveResource(VyrResourceBase* resource) {
  VyrResourceSet* set = GlobalSet();
  if (set == nullptr || !set->RemoveResource(resource)) return false;
  // The pointer is still valid here: this set is created without add-reference, so taking a member
  // out drops no reference that could have deleted it.
  if (!resource->IsDestroying()) delete resource;
  return true;
}

VyrResourceBase* VyrGlobalResourceSet::FetchResource(const char* name) {
  VyrResourceSet* set = GlobalSet();
  return set == nullptr ? nullptr : set->FetchResource(name);
}

void VyrGlobalResourceSet::OnSetDestroyed(const VyrResourceSet* set) {
  // Runs before the set destroys its members, so their Destroy finds no global set and deletes
  // them directly.
  if (GlobalSet() == set) GlobalSet() = nullptr;
}
