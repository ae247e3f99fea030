// GameObjectDef: what a type's creation function is handed to build one world object from an
// object-list definition. Nothing in it is owned: the phase, the definition and its list outlive the
// call.
#pragma once

#include <cstdint>

class GameMain;
class ObjectList;
struct ObjectDef;

struct GameObjectDef {
  GameMain* owner = nullptr;
  ObjectDef* definition = nullptr;
  ObjectList* list = nullptr;
  int32_t reserved = 0;
  // The phase's definition value (GameMain::SetDefinitionValue).
  int32_t definition_value = 0;
};
