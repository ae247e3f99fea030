// ResourceManager: the application's holder of up to three named resource sets, each slot with the
// file it came from, the set's resource name and whether it is loaded. Nothing in the game loads a
// set into it, so its slots stay empty; unloading an empty slot does nothing. The destructor
// unloads every slot.
//
// Threads: main thread only.
#pragma once

#include <array>

#include "engine/VyrCore/strings/VyrString.h"

class ResourceManager {
 public:
  static constexpr int kSlotCount = 3;

  struct Slot {
    VyrString file;
    VyrString set_name;
    bool loaded = false;
  };

  ResourceManager() = default;
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // When slot `index` is loaded and the global resource set holds a resource of the slot's set
  // name: logs it, drops one reference and clears the slot. Out-of-range indexes do nothing.
  void UnloadResourceSet(int index);
  // Slots 0, 1 and 2.
  void UnloadAll();

  const Slot& GetSlot(int index) const { return slots_.at(static_cast<std::size_t>(index)); }

 protected:
  // Fills a slot: for a loader of the game's own, should one be added (tests fill slots this way).
  Slot& MutableSlot(int index) { return slots_.at(static_cast<std::size_t>(index)); }

 private:
  std::array<Slot, kSlotCount> slots_;
};
