// GameMain: the object list of a world phase: ticking, removal of the dead, depth sorting,
// activation along an axis and the level resources an object list names.
#include "framework/GameCore3D/objects/GameMain.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/LevelResources.h"
#include "framework/GameCore3D/objects/ObjectList.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

// Runs a world's object list and ties it to the definitions the objects come from. TickObjects
// updates objects and sweeps out the dead, while ActivateObjectsTick1D removes distant ones and
// creates near ones, a budgeted slice per call. Both record the outcome in the definition's flags,
// which decide whether it may be created again. Objects leave singly through Detach or
// DeleteObjectSwappingLast, which also drop the records naming them, so no record is left pointing
// at a deleted object.
constexpr int kTickGroups = 4;
constexpr double kYieldInterval = 1.0 / 60.0;
constexpr double kRunLoopSlice = 0.004;

// Distance along one axis only; the other two coordinates play no part. Any axis but 0 and 1 reads
// z, so ActivateObjectsTick1D checks the range first.
float AxisDistance(const VyrVector3& a, const VyrVector3& b, int axis) {
  const float along_a = axis == 0 ? a.x : (axis == 1 ? a.y : a.z);
  const float along_b = axis == 0 ? b.x : (axis == 1 ? b.y : b.z);
  return std::fabs(along_a - along_b);
}

void AddOnce(VyrVector<VyrString>& names, const char* name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

}  // namespace

GameMain::GameMain() {
  objects_.reserve(kMaxObjects);
  for (auto& buffer : work_buffers_) buffer = std::make_unique<uint8_t[]>(kWorkBufferSize);
}

GameMain::~GameMain() = default;

bool GameMain::addObject(std::unique_ptr<GameObject> object, int /*type*/) {
  if (object == nullptr || objects_.size() >= kMaxObjects) return false;
  objects_.push_back(std::move(object));
  return true;
}

std::unique_ptr<GameObject> GameMain::Detach(std::size_t index) {
  std::unique_ptr<GameObject> object = std::move(objects_[index]);
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
  // The object is still alive here, held by the local pointer, and the caller decides when it is
  // deleted.
  std::erase_if(object_records_, [&](const ObjectRecord& record) { return record.object == object.get(); });
  return object;
}

void GameMain::TickObjects(float dt) {
  bool any_dead = false;
  for (int group = 0; group < kTickGroups; ++group) {
    // The count is read again each time: objects added by a Tick are reached in this pass.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject& object = *objects_[i];
      // An object added during a later pass than its own group waits for the next call, and one
      // whose group is outside 0 to 3 is never ticked.
      if (object.tick_group != group) continue;
      object.Tick(dt);
      any_dead = any_dead || object.dead;
    }
  }
  // The sweep runs only if some object was dead right after its own Tick.
  if (!any_dead) return;
  // The index stays put after a removal, because the next object has slid into the same place.
  for (std::size_t i = 0; i < objects_.size();) {
    if (!objects_[i]->dead) {
      ++i;
      continue;
    }
    if (ObjectDef* definition = objects_[i]->definition) {
      // The flags change before the callback, which thus already sees the definition as consumed
      // and no longer active.
      definition->flags = static_cast<uint16_t>((definition->flags & ~ObjectDef::kActive) | ObjectDef::kConsumed);
    }
    std::unique_ptr<GameObject> object = Detach(i);
    objectKilledCallback(object.get());
  }
}

// Sorting reorders the list itself, so an index taken earlier may name another object afterwards.
void GameMain::ZSortObjects() {
  const VyrMatrix& view = camera_.GetViewMatrix();
  for (const std::unique_ptr<GameObject>& object : objects_) {
    object->depth = view.TransformPos(object->position).z + object->depth_bias;
  }
  std::stable_sort(objects_.begin(), objects_.end(),
                   [](const std::unique_ptr<GameObject>& a, const std::unique_ptr<GameObject>& b) {
                     return a->depth < b->depth;
                   });
}

void GameMain::CleanUpObjects() {
  // No kill callback is made here and the definitions keep their flags.
  objects_.clear();
  object_records_.clear();
  activation_cursor_ = 0;
  removeAllMeshHitObjects();
}

bool GameMain::DeleteObjectSwappingLast(int index) {
  if (index < 0 || index >= GetNumObjects()) return false;
  const auto slot = static_cast<std::size_t>(index);
  // Swapping avoids shifting the list but changes its order: deleting index 1 of A, B, C, D leaves
  // A, D, C.
  std::swap(objects_[slot], objects_.back());
  const GameObject* gone = objects_.back().get();
  std::erase_if(object_records_, [&](const ObjectRecord& record) { return record.object == gone; });
  objects_.pop_back();
  if (activation_cursor_ > GetNumObjects()) activation_cursor_ = GetNumObjects();
  return true;
}

void GameMain::removeAllMeshHitObjects() {
  mesh_hits_.clear();
  mesh_hit_counter_ = 0;
}

const GameObjectSpec* GameMain::SpecOf(ObjectDef& definition, std::span<const GameObjectSpec> specs) {
  if (definition.type >= 0 && static_cast<std::size_t>(definition.type) < specs.size()) {
    return &specs[static_cast<std::size_t>(definition.type)];
  }
  // The flag limits the log to one line per definition; the result is null every time.
  if ((definition.flags & ObjectDef::kRefused) == 0) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "object list: '%s' has type %d, outside the %zu known types; skipped",
                definition.name, definition.type, specs.size());
    definition.flags |= ObjectDef::kRefused;
  }
  return nullptr;
}

void GameMain::ActivateObjectsTick1D(ObjectList* list, std::span<const GameObjectSpec> specs, int budget, int axis,
                                     const VyrVector3& position, int* cursor) {
  if (axis < 0 || axis > 2) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "ActivateObjectsTick1D: axis %d is not 0, 1 or 2", axis);
    return;
  }
  // Removal goes first, so the places it frees under kMaxObjects can be used by the creation in
  // the same call.
  RemoveForDistance(specs, budget, axis, position);
  if (list != nullptr && cursor != nullptr) CreateWithinDistance(list, specs, budget, axis, position, cursor);
}

void GameMain::RemoveForDistance(std::span<const GameObjectSpec> specs, int budget, int axis,
                                 const VyrVector3& position) {
  // The list may have shrunk since the last slice, so the saved cursor is checked before use.
  if (activation_cursor_ < 0 || static_cast<std::size_t>(activation_cursor_) >= objects_.size()) activation_cursor_ = 0;
  const int steps = std::min(budget, GetNumObjects());
  for (int step = 0; step < steps && !objects_.empty(); ++step) {
    GameObject& object = *objects_[static_cast<std::size_t>(activation_cursor_)];
    ObjectDef* definition = object.definition;
    const GameObjectSpec* spec = definition != nullptr ? SpecOf(*definition, specs) : nullptr;
    // A deactivation distance of 0 or less keeps the object for good. With 50, an object 60 away
    // goes and one exactly 50 away stays. Objects without a definition are skipped.
    if (spec != nullptr && spec->deactivation_distance > 0.0f &&
        spec->deactivation_distance < AxisDistance(object.position, position, axis)) {
      definition->flags = static_cast<uint16_t>(definition->flags & ~ObjectDef::kActive);
      // The returned pointer is not kept, so the object is deleted at once, without
      // objectKilledCallback.
      Detach(static_cast<std::size_t>(activation_cursor_));
      // Cancels the increment below, so the object that slid into this place is checked next.
      --activation_cursor_;
    }
    ++activation_cursor_;
    if (static_cast<std::size_t>(activation_cursor_) >= objects_.size()) activation_cursor_ = 0;
  }
}

void GameMain::CreateWithinDistance(ObjectList* list, std::span<const GameObjectSpec> specs, int budget, int axis,
                                    const VyrVector3& position, int* cursor) {
  const int count = list->GetNumDefinitions();
  int at = *cursor;
  if (at < 0 || at >= count) at = 0;
  // An empty list gives no steps, so the modulo by count is never reached with zero. With 10
  // definitions, cursor 8 and budget 4, the loop visits 8, 9, 0 and 1, then hands back 2.
  const int steps = std::min(budget, count);
  for (int step = 0; step < steps; ++step, at = (at + 1) % count) {
    ObjectDef& definition = list->GetDefinition(at);
    if ((definition.flags & ObjectDef::kRefused) != 0) continue;
    const GameObjectSpec* spec = SpecOf(definition, specs);
    if (spec == nullptr) continue;
    const float distance = AxisDistance(definition.position, position, axis);
    // Distance is taken from the definition's position, as the object is gone. With activation 40
    // and deactivation 60, a consumed definition stays consumed at 50, is freed at 61 and is
    // created again only below 40. Types with activation distance 0 stay consumed.
    if ((definition.flags & ObjectDef::kStateMask) == ObjectDef::kConsumed && spec->activation_distance > 0.0f &&
        spec->deactivation_distance < distance) {
      definition.flags = static_cast<uint16_t>(definition.flags & ~ObjectDef::kConsumed);
    }
    // Zero means created at any distance; a negative distance means never created here.
    const bool within = spec->activation_distance == 0.0f ||
                        (spec->activation_distance > 0.0f && distance < spec->activation_distance);
    if (!definition.IsFree() || !within || spec->create == nullptr) continue;
    const GameObjectDef request{this, &definition, list, 0, definition_value_};
    const std::size_t before = objects_.size();
    addObject(spec->create(request), definition.type);
    // Growth of the list is the test of success. If the object was null or the list full, the
    // definition is not marked active and can be tried again on a later visit.
    if (objects_.size() > before) {
      GameObject& created = *objects_.back();
      created.definition = &definition;
      created.type = definition.type;
      definition.flags |= ObjectDef::kActive;
    }
  }
  *cursor = at;
}

void GameMain::LoadObjListResources(ObjectList* list, std::span<const GameObjectSpec> specs,
                                    VyrVector<VyrString>& models, VyrVector<VyrString>& textures, bool load_now) {
  for (int i = 0; list != nullptr && i < list->GetNumDefinitions(); ++i) {
    ObjectDef& definition = list->GetDefinition(i);
    const GameObjectSpec* spec = SpecOf(definition, specs);
    // Types that activation would never create are left out, so their resources are not loaded for
    // nothing.
    if (spec == nullptr || spec->create == nullptr || spec->activation_distance < 0.0f || !definition.HasModel()) {
      continue;
    }
    AddOnce(spec->texture_flag != 0 ? textures : models, definition.model_name);
  }
  if (!load_now) return;

  ns::RunLoop& run_loop = ns::RunLoop::main();
  double deadline = run_loop.now() + kYieldInterval;
  const auto yield_when_due = [&] {
    if (run_loop.now() < deadline) return;
    while (run_loop.waitAndRunOnce(kRunLoopSlice)) {
    }
    // The new deadline counts from after the run loop's work, so time spent there is not charged
    // to the next loads.
    deadline = run_loop.now() + kYieldInterval;
  };
  // Covers the whole vector, including names the caller had put in before the call.
  for (const VyrString& name : models) {
    LevelResources::CreateModel(name.c_str())->AddRef(false);
    yield_when_due();
  }
  for (const VyrString& name : textures) {
    LevelResources::CreateTexture(name.c_str())->AddRef(false);
    yield_when_due();
  }
}
