// BallPosition: the creator.
#include "gameplay/BallPosition.h"

// Creates a BallPosition from its definition and hands ownership to the caller as a GameObject.
std::unique_ptr<GameObject> BallPosition::CreateBallPosition(const GameObjectDef& definition) {
  return std::make_unique<BallPosition>(definition);
}
