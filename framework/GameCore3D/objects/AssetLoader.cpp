// AssetLoader: queued tables of level resources, loaded a time slice at a time.
#include "framework/GameCore3D/objects/AssetLoader.h"

#include <algorithm>

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/objects/LevelResources.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

// Loads named models and textures bit by bit from a queue of tables. The Queue calls clamp each
// count to the names present and add it to the total, which then sizes the resource list. Tick
// walks the tables with a table index and an entry index that persist between calls, and LoadEntry
// creates, references and records each resource. DeleteResourceList later walks that list up to
// its first null.
int ClampCount(int count, std::size_t available) {
  if (count < 0 || static_cast<std::size_t>(count) > available) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "AssetLoader: %d entries asked of a list of %zu", count, available);
  }
  return std::clamp(count, 0, static_cast<int>(available));
}

}  // namespace

void AssetLoader::QueueModelList(const VyrVector<VyrString>& names, int count) {
  auto table = std::make_unique<LoadTable>();
  table->models = names;
  Queue(std::move(table), ClampCount(count, names.size()));
}

void AssetLoader::QueueTextureList(const VyrVector<VyrString>& names, int count) {
  auto table = std::make_unique<LoadTable>();
  table->textures = names;
  Queue(std::move(table), ClampCount(count, names.size()));
}

void AssetLoader::Queue(std::unique_ptr<LoadTable> table, int count) {
  table->count = count;
  total_ += count;
  tables_.push_back(std::move(table));
}

AssetLoader::ResourceList AssetLoader::CreateResourceList() {
  // The extra slot is never filled and stays null, which ends the walk in DeleteResourceList even
  // when every entry was loaded.
  resource_list_ = std::make_shared<VyrResourceBase*[]>(static_cast<std::size_t>(total_) + 1);
  resource_fill_ = 0;
  return resource_list_;
}

int AssetLoader::Tick(float /*unused_dt*/) {
  ns::RunLoop& run_loop = ns::RunLoop::main();
  const double end = run_loop.now() + kSliceSeconds;
  do {
    // The end is noticed only on a step past the last table, so a Tick whose time runs out on the
    // last entry returns 0 and the next returns 1.
    if (static_cast<std::size_t>(table_index_) >= tables_.size()) return 1;
    const LoadTable& table = *tables_[static_cast<std::size_t>(table_index_)];
    if (entry_index_ >= table.count) {
      ++table_index_;
      entry_index_ = 0;
    } else {
      LoadEntry(table, entry_index_++);
    }
  } while (run_loop.now() < end);
  return 0;
}

void AssetLoader::LoadEntry(const LoadTable& table, int index) {
  const auto at = static_cast<std::size_t>(index);
  // A table holds one kind of name. One queued with no names has count 0 and never gets here, so
  // empty models means textures.
  VyrResourceBase* resource = table.models.empty() ? LevelResources::CreateTexture(table.textures[at].c_str())
                                                   : LevelResources::CreateModel(table.models[at].c_str());
  resource->AddRef(false);
  if (resource_list_ != nullptr && resource_fill_ < total_) resource_list_[static_cast<std::size_t>(resource_fill_++)] = resource;
  ++loaded_;
}

void AssetLoader::LoadAllRemainingAssets() {
  while (Tick(0.0f) == 0) {
  }
}

void AssetLoader::DeleteResourceList(const ResourceList& list) {
  for (std::size_t i = 0; list != nullptr && list[i] != nullptr; ++i) {
    VyrResourceBase* resource = list[i];
    list[i] = nullptr;
    resource->RemoveRef();
    resource->Destroy();
  }
}
