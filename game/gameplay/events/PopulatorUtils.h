// PopulatorUtils: the random helpers of level generation and the creation of a level object at a
// position (as if it stood in a level's object list) inside a game world.
//
// Threads: main thread only (draws on the process-wide rand() sequence).
#pragma once

#include "engine/VyrCore/math/VyrRect.h"
#include "engine/VyrCore/math/VyrVector2.h"
#include "engine/VyrCore/math/VyrVector3.h"

class GameObject;
class GameWorld;

namespace PopulatorUtils {

// a + (b - a) × rand() × 2⁻³¹.
float RandRange(float a, float b);
// x between the rectangle's horizontal bounds, y between its vertical bounds.
VyrVector2 RandRect(const VyrRect<float>& rect);
// An object of level type `type` (the world's creator for it) with `model` (at most 19 characters
// kept), placed at `position`, turned by the Euler angles `rotation` (radians) and scaled by
// `value`, added to the world. Null (logged) when the type has no creator or the world refuses it.
GameObject* CreateAtPosition(int type, const char* model, GameWorld* world, const VyrVector3& position,
                             const VyrVector3& rotation, float value);

}  // namespace PopulatorUtils
