// LevelSetGenerator: the object lists of the ladder level sets, made from LevelSetRules. Each level
// holds one ball position (type 2); from the second level on, the blockers of its difficulty group
// (type 1, "zub_blocker.pod", with the blocker attributes), some sliding, some popping up, and on
// every n-th level the glory camera's bounds (type 3). The same rules give the same bytes: draws
// come from a generator of the tool's own seeded per set and level, never from the clock or rand().
//
// Placement keeps every blocker, over its whole sliding range, at least kBallClearance from the
// ball and on the pitch; a blocker that cannot be placed so is left out.
#pragma once

#include <vector>

#include "apps/levelsets/LevelSetRules.h"
#include "apps/objlist/ObjectListEntry.h"

class LevelSetGenerator {
 public:
  static constexpr int kLevelsPerGroup = 5;
  static constexpr float kBallClearance = 6.5f;    // metres, ball to any blocker
  static constexpr float kPitchHalfWidth = 34.0f;  // |x| of the touch lines
  static constexpr float kPitchLength = 52.5f;     // z of the halfway line
  static constexpr float kObjectScale = 0.01f;     // models are in centimetres

  LevelSetGenerator() = delete;

  // The definitions of level `level` (0-based) of `set`.
  static std::vector<ObjectListEntry> Generate(const LevelSetRules& rules, const LadderSet& set, int level);
};
