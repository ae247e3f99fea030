// ArcadeLevelDealer: the levels of the arcade modes (classic and time attack). Level i is one of
// the set's authored levels while the set has difficulty group i / 5: each group is dealt in random
// order, refilled when i starts it. Past the authored groups level i is generated with difficulty
// (i + 1)^0.33. The dealer remembers which level index is loaded (-1 after Forget).
//
// The level set and the world belong to the mode. Threads: main thread only.
#pragma once

#include "game/gameplay/events/LevelGenerator.h"

class GameWorld;
class LevelInfo;

class ArcadeLevelDealer {
 public:
  static constexpr int kGroupSize = 5;
  static constexpr float kDifficultyExponent = 0.33f;

  // Loads (or generates) level `index` of `level_set` into `world`; it becomes the loaded level.
  void SetupLevel(int index, LevelInfo& level_set, GameWorld& world);
  // Clears the world's level objects and generates level `index` into it.
  void GenerateLevel(int index, GameWorld& world);
  // No level counts as loaded.
  void Forget() { loaded_level_ = -1; }

  int GetLoadedLevel() const { return loaded_level_; }
  const LevelGenerator& GetGenerator() const { return generator_; }

 private:
  LevelGenerator generator_;
  int loaded_level_ = -1;
};
