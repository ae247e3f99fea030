// BallPosition: a level object (type 2) that only marks a place where a ball may be set down. It
// draws nothing; every other operation is the base object's.
#pragma once

#include <memory>

#include "framework/GameCore3D/objects/GameObject.h"

class BallPosition : public GameObject {
 public:
  static constexpr int kObjectType = 2;

  // The creator of the world's object-spec table.
  static std::unique_ptr<GameObject> CreateBallPosition(const GameObjectDef& definition);
  explicit BallPosition(const GameObjectDef& definition) : GameObject(definition) {}
  void Draw() override {}
};
