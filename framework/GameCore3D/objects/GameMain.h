// GameMain: a phase with a world of objects. It owns up to kMaxObjects GameObjects, ticks them in
// four ordered passes by tick group, deletes the ones that died, sorts them by view depth, and
// creates and removes them as the play position moves along one axis through an ObjectList.
//
// A definition's life (ObjectDef flags) and the call that moves it:
//
//   free --ActivateObjectsTick1D (within activation distance)--> active
//   active --TickObjects (object dead)--> consumed            (objectKilledCallback is called)
//   active --ActivateObjectsTick1D (beyond deactivation distance)--> free   (no callback)
//   consumed --ActivateObjectsTick1D (beyond deactivation distance)--> free
//   any --ActivateObjectsTick1D (type outside the game's table)--> refused (logged once)
//
// The game also keeps object records here (ObjectRecord: an object and twelve words of its own),
// mesh-hit records and two work buffers; the phase only trims or frees them as objects go.
//
// Ownership: the phase owns its objects, records and buffers. Threads: main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/GameCore3D/objects/GameObject.h"
#include "framework/GameCore3D/objects/GameObjectSpec.h"
#include "framework/GameCore3D/objects/PhaseBase.h"

class ObjectList;

class GameMain : public PhaseBase {
 public:
  static constexpr int kMaxObjects = 256;
  static constexpr std::size_t kWorkBufferSize = 4096;

  // A game record naming one object, dropped when that object goes.
  struct ObjectRecord {
    GameObject* object = nullptr;
    int32_t words[12] = {};
  };
  // A mesh-hit record of the game's; the phase frees them in removeAllMeshHitObjects.
  struct MeshHitRecord {
    virtual ~MeshHitRecord() = default;
  };

  GameMain();
  // Deletes the objects still held.
  ~GameMain() override;

  // Appends `object` and returns true while fewer than kMaxObjects are held; otherwise (or for a
  // null object) returns false and the refused object is deleted, so nothing leaks when activation
  // creates one object too many. `type` is for phases that override.
  virtual bool addObject(std::unique_ptr<GameObject> object, int type);
  virtual int ActivateObject(ObjectDef* /*definition*/) { return 0; }
  // Called for each dead object after it left the list and before it is deleted.
  virtual void objectKilledCallback(GameObject* object) = 0;
  virtual void PreOpaqueObjectDraw() = 0;
  virtual void PreTransparentObjectDraw() = 0;
  virtual void PostTransparentObjectDraw() = 0;

  // Ticks tick groups 0 to 3 in list order (objects added meanwhile are reached in the same pass),
  // then removes and deletes the dead objects in list order.
  void TickObjects(float dt);
  // Depth = view-space depth of the position plus the depth bias; ascending, equal depths in order.
  void ZSortObjects();
  // Deletes every object, then removeAllMeshHitObjects(). The last object call of a phase going down.
  void CleanUpObjects();
  void removeAllMeshHitObjects();
  // Deletes object `index`, moving the last object into its place (no kill callback); false for an
  // index outside the list.
  bool DeleteObjectSwappingLast(int index);

  // One slice of activation along `axis` (0, 1 or 2) at `position`: at most `budget` objects are
  // checked for removal (from the phase's own cursor) and at most `budget` definitions of `list`
  // for creation, from and back into `*cursor`. `specs` is the game's type table.
  void ActivateObjectsTick1D(ObjectList* list, std::span<const GameObjectSpec> specs, int budget, int axis,
                             const VyrVector3& position, int* cursor);
  // Adds to `models` or `textures` (by the type's texture flag) every name the list's creatable
  // definitions use, each once. With `load_now` the resources are created and referenced at once,
  // letting the main run loop run at least every 1/60 s.
  void LoadObjListResources(ObjectList* list, std::span<const GameObjectSpec> specs, VyrVector<VyrString>& models,
                            VyrVector<VyrString>& textures, bool load_now);

  int GetNumObjects() const { return static_cast<int>(objects_.size()); }
  GameObject* GetObject(int index) const { return objects_[static_cast<std::size_t>(index)].get(); }
  void SetDefinitionValue(int32_t value) { definition_value_ = value; }

  std::vector<ObjectRecord>& GetObjectRecords() { return object_records_; }
  void AddMeshHitRecord(std::unique_ptr<MeshHitRecord> record) { mesh_hits_.push_back(std::move(record)); }
  int GetNumMeshHitRecords() const { return static_cast<int>(mesh_hits_.size()); }
  int32_t& MeshHitCounter() { return mesh_hit_counter_; }
  uint8_t* GetWorkBuffer(int index) { return work_buffers_[index].get(); }

 private:
  // The spec of the definition's type, or null (logged, definition refused) outside the table.
  static const GameObjectSpec* SpecOf(ObjectDef& definition, std::span<const GameObjectSpec> specs);
  // Takes the object at `index` out of the list and drops the records naming it.
  std::unique_ptr<GameObject> Detach(std::size_t index);
  void RemoveForDistance(std::span<const GameObjectSpec> specs, int budget, int axis, const VyrVector3& position);
  void CreateWithinDistance(ObjectList* list, std::span<const GameObjectSpec> specs, int budget, int axis,
                            const VyrVector3& position, int* cursor);

  std::vector<std::unique_ptr<GameObject>> objects_;
  int activation_cursor_ = 0;
  int32_t definition_value_ = 0;
  std::vector<std::unique_ptr<MeshHitRecord>> mesh_hits_;
  int32_t mesh_hit_counter_ = 0;
  std::vector<ObjectRecord> object_records_;
  std::unique_ptr<uint8_t[]> work_buffers_[2];
};
