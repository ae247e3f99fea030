// LevelInfo: a named set of authored levels. It knows how many levels the set holds, deals level
// numbers from difficulty groups in random order, and stores and reads back "the last level" under
// a key of the stored values. A game mode owns one; main thread.
//
// Stored level names are outside input (the stored values can be edited): LoadLevelName accepts
// only one of the four known sets with a number inside it, and anything else gives level 0 of
// "suddendeath", so a stored text never chooses the file that is opened.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class Level;

class LevelInfo {
 public:
  static constexpr const char* kSuddenDeath = "suddendeath";
  static constexpr const char* kTimeAttack = "timeattack";
  static constexpr const char* kPractice = "practice";
  static constexpr const char* kTutorial = "tutorial";

  LevelInfo() = default;
  explicit LevelInfo(const char* set_name) : name(set_name) {}

  // The levels the bundle holds for a known set (115, 115, 2, 6); 0 for any other name.
  static int GetBundledLevelCount(const char* set_name);

  void SetName(const char* set_name) { name = set_name; }
  const VyrString& GetName() const { return name; }
  void SetNumLevels(int n) { num_levels = n; }
  int GetNumLevels() const { return num_levels; }

  // group × size is less than the number of levels.
  bool DifficultyGroupExists(int group, int size) const;
  // Refills the group with group × size to group × size + size - 1 in random order; group 0 deals
  // level 0 first and its others (1 up) in random order.
  void SetDifficultyGroup(int group, int size);
  bool IsGroupEmpty() const { return group_levels.empty(); }
  // Deals the next level of the group (the caller refills an empty group first; an empty group
  // logs and deals 0). It becomes the current level.
  int GetLevelFromGroup();
  int GetCurrentLevel() const { return current_level; }

  // Stores "<set>_<nnn>" under key.
  void SaveLevelName(const char* key, int level) const;
  // The level stored under key, loaded; level 0 of "suddendeath" when the stored text is not a
  // known set with a number inside it.
  static Level LoadLevelName(const char* key);
  // The same decision on a text: fills set and number and returns true only for a valid name.
  static bool ParseLevelName(const VyrString& text, VyrString& set, int& number);

  bool glory_camera_allowed = true;
  bool records_scores = true;

 private:
  VyrString name;
  int num_levels = 0;
  VyrVector<int> group_levels;
  int current_level = 0;
};
