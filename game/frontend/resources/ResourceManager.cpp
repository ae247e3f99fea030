// ResourceManager: unloading the slots.
#include "game/frontend/resources/ResourceManager.h"

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/common/VyrLog.h"

// Gives back the reference behind each loaded slot and then marks the slot empty; destruction does
// this for all slots.
ResourceManager::~ResourceManager() { UnloadAll(); }

void ResourceManager::UnloadResourceSet(int index) {
  if (index < 0 || index >= kSlotCount) return;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  // An empty slot has no reference to return, so unloading twice releases only once.
  if (!slot.loaded) return;
  VyrResourceBase* set = VyrGlobalResourceSet::FetchResource(slot.set_name.c_str());
  if (set == nullptr) return;
  // Logged before RemoveRef, which may destroy the set and its name.
  VyrLog::Debug("ResourceManager::UnloadResourceSet - Unloaded resource set %s", set->GetObjectName());
  set->RemoveRef();
  slot.set_name.clear();
  slot.loaded = false;
}

void ResourceManager::UnloadAll() {
  for (int index = 0; index < kSlotCount; ++index) UnloadResourceSet(index);
}
