// BallPosition: the creator.
#include "game/gameplay/world/BallPosition.h"

// Builds the marker from its definition; the caller owns it.
std::unique_ptr<GameObject> BallPosition::CreateBallPosition(const GameObjectDef& definition) {
  return std::make_unique<BallPosition>(definition);
}
