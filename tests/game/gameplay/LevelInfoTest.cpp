// Level sets: difficulty groups dealt in the shuffle's pinned order for a seed, which groups exist,
// the stored name of the last level, and stored texts that must not choose the file opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/gameplay/events/Level.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/events/RandomShuffle.h"
#include "tests/game/social_fake/ScopedDocuments.h"

namespace {

// The orders expected below belong to this seed. Changing the seed, the shuffle or the generator
// means working them out again.
constexpr unsigned kSeed = 20261213;

// Takes levels until the group is empty, which relies on each call removing the level it returns.
// Afterwards the current level is the last one dealt.
std::vector<int> DealAll(LevelInfo& info) {
  std::vector<int> dealt;
  while (!info.IsGroupEmpty()) dealt.push_back(info.GetLevelFromGroup());
  return dealt;
}

}  // namespace

TEST(LevelInfo, GroupZeroDealsLevelZeroFirstThenThePinnedOrder) {
  LevelInfo info(LevelInfo::kSuddenDeath);
  info.SetNumLevels(115);
  VyrMath::SeedRand(kSeed);
  info.SetDifficultyGroup(0, 5);
  EXPECT_EQ(DealAll(info), (std::vector<int>{0, 2, 3, 1, 4}));
  EXPECT_EQ(info.GetCurrentLevel(), 4);

  VyrMath::SeedRand(kSeed);
  // Group 2 of size 5 covers levels 2 * 5 = 10 to 14. Seeding again makes this deal independent of
  // the draws the first one used.
  info.SetDifficultyGroup(2, 5);
  std::vector<int> dealt = DealAll(info);
  EXPECT_EQ(dealt, (std::vector<int>{11, 13, 14, 12, 10}));
  // Sorting checks membership apart from order: each level of the group is dealt exactly once.
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(dealt, (std::vector<int>{10, 11, 12, 13, 14}));
}

TEST(LevelInfo, ShuffleIsTheFixedWalkOverRandInt) {
  // The same seed gives the same order (peers agree); each step draws exactly one RandInt.
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> b = a;
  VyrMath::SeedRand(7);
  RandomShuffle(a);
  // The next draw shows where the generator stands, so equal values mean that both shuffles used
  // the same number of draws.
  const int after_a = VyrMath::RandInt(1000000);
  VyrMath::SeedRand(7);
  RandomShuffle(b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(VyrMath::RandInt(1000000), after_a);
  VyrMath::SeedRand(7);
  // Eight items take seven steps. Any bound will do here, because a draw moves the generator on by
  // the same amount whatever its bound.
  for (int i = 0; i < 7; ++i) VyrMath::RandInt(2);
  EXPECT_EQ(VyrMath::RandInt(1000000), after_a);
  std::vector<int> one{9};
  RandomShuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
}

TEST(LevelInfo, DifficultyGroupsExistBelowTheLevelCount) {
  LevelInfo info(LevelInfo::kSuddenDeath);
  info.SetNumLevels(115);
  EXPECT_TRUE(info.DifficultyGroupExists(0, 5));
  // Group 22 starts at level 110, below 115, so it exists. Group 23 would start at 115, one past
  // the last level.
  EXPECT_TRUE(info.DifficultyGroupExists(22, 5));
  EXPECT_FALSE(info.DifficultyGroupExists(23, 5));
  info.SetNumLevels(0);
  EXPECT_FALSE(info.DifficultyGroupExists(0, 5));
}

TEST(LevelInfo, AnEmptyGroupDealsLevelZero) {
  LevelInfo info(LevelInfo::kTimeAttack);
  EXPECT_TRUE(info.IsGroupEmpty());
  // An empty group still answers 0, which is also a real level, so a caller has to ask
  // IsGroupEmpty to tell them apart.
  EXPECT_EQ(info.GetLevelFromGroup(), 0);
}

TEST(LevelInfo, ConstructionDefaults) {
  const LevelInfo info;
  EXPECT_TRUE(info.GetName().empty());
  EXPECT_EQ(info.GetNumLevels(), 0);
  EXPECT_EQ(info.GetCurrentLevel(), 0);
  EXPECT_TRUE(info.glory_camera_allowed);
  EXPECT_TRUE(info.records_scores);
}

TEST(LevelInfo, StoredLevelNames) {
  struct Case {
    const char* stored;
    const char* set;  // null: falls back
    int number;
  };
  // Stored numbers count from zero and have exactly three digits. The limits are per set: tutorial
  // accepts 5 but not 6, practice 1 but not 2, and suddendeath 114 but not 115.
  const Case cases[] = {
      {"practice_001", "practice", 1},
      {"suddendeath_114", "suddendeath", 114},
      {"timeattack_000", "timeattack", 0},
      {"tutorial_005", "tutorial", 5},
      {"tutorial_006", nullptr, 0},  // one past the set
      {"practice_002", nullptr, 0},
      {"suddendeath_115", nullptr, 0},
      {"demo_001", nullptr, 0},  // a set the game does not have
      {"../../etc/passwd_001", nullptr, 0},
      {"levels/objlists/x_001", nullptr, 0},
      {"practice_01", nullptr, 0},    // too few digits
      {"practice_0010", nullptr, 0},  // trailing text
      {"practice_-01", nullptr, 0},
      {"practice_ 01", nullptr, 0},
      {"practice", nullptr, 0},  // no underscore
      {"", nullptr, 0},
      {"_001", nullptr, 0},
      {"suddendeath_1_2", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Starting values that no accepted case produces, so a rejected name can be shown to leave
    // `set` unwritten.
    VyrString set = "untouched";
    int number = -1;
    const bool valid = LevelInfo::ParseLevelName(c.stored, set, number);
    EXPECT_EQ(valid, c.set != nullptr);
    if (c.set != nullptr) {
      EXPECT_EQ(set, c.set);
      EXPECT_EQ(number, c.number);
    } else {
      EXPECT_EQ(set, "untouched");
    }
  }
}

TEST(LevelInfo, SavedNameLoadsTheFileOneHigher) {
  ScopedDocuments documents;
  LevelInfo practice(LevelInfo::kPractice);
  // The stored number counts from zero and the file names from one: level 1 is saved as
  // practice_001 and loads practice_002_objs.bin.
  practice.SaveLevelName("last_arcade_death", 1);
  EXPECT_EQ(IPhoneApplication::GetStoredStringForKey("last_arcade_death"), "practice_001");
  const Level level = LevelInfo::LoadLevelName("last_arcade_death");
  EXPECT_EQ(level.GetFileName(), "zqcmn:levels/objlists/practice_002_objs.bin");
  EXPECT_EQ(level.GetLevelNumber(), 1);

  // Written straight to the key, past SaveLevelName. An unknown set, a path, a number out of range
  // and format specifiers all end at level 0 of suddendeath, as does a key that was not stored.
  for (const char* stored : {"garbage", "../levels_001", "practice_999", "%s%s%n_001"}) {
    SCOPED_TRACE(stored);
    IPhoneApplication::SetStoredStringForKey("last_arcade_death", stored);
    const Level fallback = LevelInfo::LoadLevelName("last_arcade_death");
    EXPECT_EQ(fallback.GetFileName(), "zqcmn:levels/objlists/suddendeath_001_objs.bin");
    EXPECT_EQ(fallback.GetLevelNumber(), 0);
  }
  const Level nothing_stored = LevelInfo::LoadLevelName("never_stored");
  EXPECT_EQ(nothing_stored.GetFileName(), "zqcmn:levels/objlists/suddendeath_001_objs.bin");
}
