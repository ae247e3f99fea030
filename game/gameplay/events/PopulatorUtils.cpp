// PopulatorUtils: random draws and placed level objects.
#include "game/gameplay/events/PopulatorUtils.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/objects/GameObject.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectDef.h"
#include "game/gameplay/world/GameWorld.h"

namespace PopulatorUtils {

// Supplies the random draws of level generation and builds single level objects without an object
// list. RandRange scales one rand() value onto a range, and RandRect uses it twice.
// CreateAtPosition fills a temporary list entry, hands it to the type's creator and gives the
// finished object to the world.
float RandRange(float a, float b) {
  return a + (b - a) * (static_cast<float>(std::rand()) * (1.0f / 2147483648.0f));
}

VyrVector2 RandRect(const VyrRect<float>& rect) {
  // Separate statements fix x as the first draw; as two arguments of one call their order would be
  // unspecified, and a seed might not repeat.
  const float x = RandRange(rect.left, rect.right);
  const float y = RandRange(rect.top, rect.bottom);
  return VyrVector2(x, y);
}

GameObject* CreateAtPosition(int type, const char* model, GameWorld* world, const VyrVector3& position,
                             const VyrVector3& rotation, float value) {
  const std::span<const GameObjectSpec> specs = GameWorld::GetObjectSpecs();
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (world == nullptr || type < 0 || static_cast<std::size_t>(type) >= specs.size() ||
      specs[static_cast<std::size_t>(type)].create == nullptr) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "PopulatorUtils::CreateAtPosition: no creator for type %d",
                type);
    return nullptr;
  }
  ObjectDef entry;
  entry.type = static_cast<int16_t>(type);
  entry.scale = value;
  entry.position = position;
  entry.further = rotation;
  std::strncpy(entry.model_name, model, ObjectDef::kModelNameSize - 1);
  std::strncpy(entry.name, model, ObjectDef::kNameSize - 1);
  GameObjectDef definition;
  definition.owner = world;
  definition.definition = &entry;
  std::unique_ptr<GameObject> object = specs[static_cast<std::size_t>(type)].create(definition);
  if (object == nullptr) return nullptr;
  object->type = static_cast<int16_t>(type);
  // The entry lives only for this call: the object must not look back at it.
  object->definition = nullptr;
  // The pointer is taken before the move empties object. After addObject the caller holds only a
  // borrowed pointer, and a refusal returns null rather than placed, which may no longer be valid.
  GameObject* placed = object.get();
  if (!world->addObject(std::move(object), type)) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN,
                "PopulatorUtils::CreateAtPosition: the world refused a type %d", type);
    return nullptr;
  }
  return placed;
}

}  // namespace PopulatorUtils
