// LevelInfo: difficulty groups, and the stored name of the last level.
#include "game/gameplay/events/LevelInfo.h"

#include <cstring>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/gameplay/events/Level.h"
#include "game/gameplay/events/RandomShuffle.h"

namespace {

// Deals level numbers from shuffled groups and turns a level into a stored name and back.
// SetDifficultyGroup fills group_levels and GetLevelFromGroup takes from its back until it is
// empty. SaveLevelName writes the form that ParseLevelName checks against the table below, and
// LoadLevelName builds the Level from the result or from a fixed fallback.
struct BundledSet {
  const char* name;
  int levels;
};

constexpr BundledSet kBundledSets[] = {{LevelInfo::kSuddenDeath, 115},
                                       {LevelInfo::kTimeAttack, 115},
                                       {LevelInfo::kPractice, 2},
                                       {LevelInfo::kTutorial, 6}};

// Digits of the stored number: "%03d" of a level below 1000.
constexpr std::size_t kNumberDigits = 3;

}  // namespace

int LevelInfo::GetBundledLevelCount(const char* set_name) {
  for (const BundledSet& set : kBundledSets) {
    if (std::strcmp(set.name, set_name) == 0) return set.levels;
  }
  return 0;
}

bool LevelInfo::DifficultyGroupExists(int group, int size) const { return group * size < num_levels; }

// Levels are dealt from the back, so 0 is pushed after the shuffle to come out first. Group 0 of
// size 5 shuffles 4, 3, 2, 1 and then adds 0; group 2 shuffles 14 down to 10.
void LevelInfo::SetDifficultyGroup(int group, int size) {
  group_levels.clear();
  const int first = group * size;
  const int lowest = group == 0 ? 1 : first;
  for (int level = first + size - 1; level >= lowest; --level) group_levels.push_back(level);
  RandomShuffle(group_levels);
  if (group == 0) group_levels.push_back(0);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Difficulty group %d:", group);
  for (int level : group_levels) VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "\t%d", level);
}

int LevelInfo::GetLevelFromGroup() {
  if (group_levels.empty()) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "LevelInfo %s: level dealt from an empty group",
                name.c_str());
    current_level = 0;
    return current_level;
  }
  current_level = group_levels.back();
  group_levels.pop_back();
  return current_level;
}

// The stored number counts from zero, while Level's file name adds one: level 1 of "practice" is
// stored as practice_001 and opens practice_002_objs.bin.
void LevelInfo::SaveLevelName(const char* key, int level) const {
  IPhoneApplication::SetStoredStringForKey(key, VyrString(32, "%s_%03d", name.c_str(), level));
}

// Exactly three digits must follow the first underscore. "suddendeath_114" passes and
// "suddendeath_115" fails, since 115 levels end at 114; an unknown set has a count of 0, so every
// number fails. The outputs are written only on success.
bool LevelInfo::ParseLevelName(const VyrString& text, VyrString& set, int& number) {
  const std::size_t underscore = text.find('_');
  if (underscore == VyrString::npos || text.size() != underscore + 1 + kNumberDigits) return false;
  int value = 0;
  for (std::size_t i = underscore + 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  const VyrString candidate = text.substr(0, underscore);
  if (value >= GetBundledLevelCount(candidate.c_str())) return false;
  set = candidate;
  number = value;
  return true;
}

Level LevelInfo::LoadLevelName(const char* key) {
  const VyrString stored = IPhoneApplication::GetStoredStringForKey(key);
  VyrString set;
  int number = 0;
  if (!ParseLevelName(stored, set, number)) {
    // An empty value falls back without a warning; only text that fails to parse is logged.
    if (!stored.empty()) {
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "Stored level under %s is not a level; playing %s 0", key,
                  kSuddenDeath);
    }
    set = kSuddenDeath;
    number = 0;
  }
  LevelInfo info(set.c_str());
  info.SetNumLevels(GetBundledLevelCount(set.c_str()));
  return Level(info, number);
}
