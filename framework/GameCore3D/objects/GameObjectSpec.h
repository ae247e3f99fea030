// GameObjectSpec: one entry of the game's table of world-object types, indexed by an object-list
// definition's type. Distances are measured along the activation axis from the play position.
#pragma once

#include <cstdint>
#include <memory>

class GameObject;
struct GameObjectDef;

struct GameObjectSpec {
  // Builds the object of a definition; null creates nothing (the definition stays free).
  using CreateFunction = std::unique_ptr<GameObject> (*)(const GameObjectDef& definition);

  // Set when the definition's model field names a texture rather than a model.
  uint8_t texture_flag = 0;
  // 0: created wherever the play position is; above 0: created within this distance; below 0: never.
  float activation_distance = 0.0f;
  // Above 0: removed beyond this distance (and a consumed definition comes back); else never removed.
  float deactivation_distance = 0.0f;
  CreateFunction create = nullptr;
};
