// GameObject: one world object of a GameMain phase. The game derives its objects from it; the phase
// owns them, ticks them by tick group, sorts them by depth and deletes them once they set `dead`.
// An object built from an object-list definition copies its placement from it and shows the model
// the definition names (a model resource in the global resource set), when there is one.
//
// Fields are public: the phase and the game's objects read and write them directly.
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"

class GameMain;
class QexPowerVRModel;
struct GameObjectDef;
struct ObjectDef;

class GameObject {
 public:
  // A bare object owned by `owner` (tick group 2, scale 1, no model, no definition).
  explicit GameObject(GameMain* owner);
  // An object placed from `definition`'s entry; see the class comment.
  explicit GameObject(const GameObjectDef& definition);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // Deletes the model.
  virtual ~GameObject();

  virtual void Init() {}
  // Applies scale (all three axes) and position to the model.
  virtual void Tick(float dt);
  // The model's opaque and transparent passes.
  virtual void Draw();
  virtual void DrawTransparency();
  virtual void DrawHits() {}
  virtual void GamePaused(bool /*paused*/) {}
  virtual void adjustPositionDueToMeshHit(GameObject* /*other*/) {}
  // Fills a network message into `buffer` (its size through `size`); returns the bytes written.
  virtual int createNetworkMessage(uint8_t* /*buffer*/, int* /*size*/) { return 0; }

  VyrString name;
  VyrVector3 position;
  VyrVector3 further;  // the definition's three further values (rotation angles)
  // The model shown, owned; null when the object has none.
  std::unique_ptr<QexPowerVRModel> model;
  // Pass of GameMain::TickObjects, 0 to 3.
  int32_t tick_group = 2;
  int32_t game_index = -1;
  GameMain* owner = nullptr;
  // Set by the object to have the phase remove and delete it.
  bool dead = false;
  int16_t type = 0;
  int16_t game_flags = 0;
  float game_values[3] = {50.0f, 1.0f, 0.1f};
  float scale = 1.0f;
  // The definition the object was activated from, else null.
  ObjectDef* definition = nullptr;
  float depth_bias = 0.0f;
  // Written by GameMain::ZSortObjects: view-space depth plus depth_bias.
  float depth = 0.0f;
};
