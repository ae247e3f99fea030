// ArcadeLevelDealer: authored groups first, generated levels after them.
#include "game/gameplay/events/ArcadeLevelDealer.h"

#include <cmath>

#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/world/GameWorld.h"

// Chooses between a set's authored levels and generated ones by index, and records the index once
// the world has been filled.
void ArcadeLevelDealer::SetupLevel(int index, LevelInfo& level_set, GameWorld& world) {
  const int group = index / kGroupSize;
  if (level_set.DifficultyGroupExists(group, kGroupSize)) {
    // Index 5 sets up group 1; indices 6 to 9 go on drawing from it.
    if (index % kGroupSize == 0) level_set.SetDifficultyGroup(group, kGroupSize);
    world.LoadLevel(level_set, level_set.GetLevelFromGroup());
  } else {
    GenerateLevel(index, world);
  }
  loaded_level_ = index;
}

void ArcadeLevelDealer::GenerateLevel(int index, GameWorld& world) {
  world.ClearLevelObjects();
  // Index 0 gives difficulty 1, index 7 gives 8^0.33, about 1.99.
  generator_.SetDifficulty(std::pow(static_cast<float>(index + 1), kDifficultyExponent));
  generator_.Generate(world);
}
