// AssetLoader: loads queued lists of level models and textures in slices of wall time, so a phase
// can spread loading over frames (Tick each frame) or finish at once (LoadAllRemainingAssets).
// Every resource it creates is recorded in the resource list, when one was made; the owner releases
// them all with DeleteResourceList once it no longer needs them.
//
// Life cycle: Queue...List (any number) -> CreateResourceList -> Tick ... until 1 (or
// LoadAllRemainingAssets) -> DeleteResourceList(list) when the resources may go.
//
// Time is the main run loop's clock (ns::RunLoop::main().now()), so tests drive it with a manual
// clock. Threads: main thread only, with the GL context current (loading uploads to GL).
#pragma once

#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrResourceBase;

class AssetLoader {
 public:
  // Longest a Tick keeps starting new loads, in seconds.
  static constexpr double kSliceSeconds = 1.0 / 6.0;
  // Null-terminated; shared by the loader (which fills it) and the owner (who releases it).
  using ResourceList = std::shared_ptr<VyrResourceBase*[]>;

  // A queued table: names of models or of textures, and how many of them to load.
  struct LoadTable {
    VyrVector<VyrString> models;
    VyrVector<VyrString> textures;
    int count = 0;
  };

  AssetLoader() = default;
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  // Queues the first `count` names (at most all of them) as models ("levels/models/<name>") or
  // textures ("levels/Textures/<name>").
  void QueueModelList(const VyrVector<VyrString>& names, int count);
  void QueueTextureList(const VyrVector<VyrString>& names, int count);

  // A zeroed list with one slot per queued entry and a null end; call after all queueing.
  ResourceList CreateResourceList();
  // Loads entries (create, add a reference, record) until everything queued is loaded (returns 1)
  // or kSliceSeconds have passed since the call began (returns 0). At least one entry is loaded
  // per call while any is left; a slow file can overrun the slice by one load.
  int Tick(float unused_dt);
  void LoadAllRemainingAssets();

  // Drops each listed resource's reference and destroys it, clearing its slot, so a second call
  // releases nothing twice.
  static void DeleteResourceList(const ResourceList& list);

  int GetLoadedCount() const { return loaded_; }
  int GetTotal() const { return total_; }

 private:
  void Queue(std::unique_ptr<LoadTable> table, int count);
  void LoadEntry(const LoadTable& table, int index);

  VyrVector<std::unique_ptr<LoadTable>> tables_;
  int table_index_ = 0;
  int entry_index_ = 0;
  int loaded_ = 0;
  int total_ = 0;
  ResourceList resource_list_;
  int resource_fill_ = 0;
};
