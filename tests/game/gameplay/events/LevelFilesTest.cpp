// The level files in the game's bundle: every level of the four sets loads through Level and holds
// one ball position; blockers keep clear of the ball and on the pitch over their whole slide; the
// ladders open with the short straight kick and grow harder by group; practice's goalkeeper and
// the tutorial's lessons are what they claim; and a second run of the generator writes the same
// bytes as the bundle holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/objlist/ObjectListSource.h"
#include "apps/objlist/ObjectListWriter.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "framework/GameCore3D/math/MathFuncs.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/gameplay/events/Level.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/world/BlockerObject.h"
#include "tests/game/context/GameTestContext.h"

namespace {

// Loads levels through the Level class and checks the objects their lists hold. Contents sorts a
// list's definitions by type, and ReadBlocker builds a real BlockerObject for each blocker, so the
// checks see attribute values after defaults and scaling. The fixture requires a started game
// context before Load can be used. Most tests compare positions and limits with the pitch
// constants here. The last one runs the level generator twice and parses the lesson sources, then
// compares the resulting bytes with the image each loaded list keeps.
constexpr int kBallPosition = 2;
constexpr int kBlocker = 1;
constexpr int kGloryBounds = 3;
// Measured from the ball to the middle of the blocker's base, so the blocker's own half width is
// not taken off.
constexpr float kBallClearance = 6.0f;
constexpr float kPitchHalfWidth = 34.0f;
constexpr float kPitchLength = 52.5f;
constexpr float kPostCentre = 3.7575f;

struct SetOfLevels {
  const char* name;
  // Levels are counted from 0 to count - 1 in code, while the file names count from 001.
  int count;
};
// The order matters: the generator test takes practice and tutorial as kSets[2] and kSets[3]. The
// counts add up to the 238 files it expects.
constexpr SetOfLevels kSets[] = {{"suddendeath", 115}, {"timeattack", 115}, {"practice", 2}, {"tutorial", 6}};

// A blocker as the game builds it from its definition (its attributes read, with their defaults).
struct BlockerReading {
  VyrVector3 position;
  float width = 0.0f;
  float height = 0.0f;  // as stored: × 0.9
  // Zero or negative: an offset along move_direction, not a distance.
  float left_limit = 0.0f;
  float right_limit = 0.0f;
  bool moving = false;
  bool pops = false;
  VyrVector3 move_direction;
};

// The definition points into the list and has no owner. The blocker lives only inside this
// function, so everything the tests need is copied out of it.
BlockerReading ReadBlocker(ObjectList& list, int index) {
  GameObjectDef definition;
  definition.definition = &list.GetDefinition(index);
  definition.list = &list;
  const BlockerObject blocker(definition);
  BlockerReading reading;
  reading.position = blocker.position;
  reading.width = blocker.GetWidth();
  reading.height = blocker.GetHeight();
  reading.left_limit = blocker.GetLeftLimit();
  reading.right_limit = blocker.GetRightLimit();
  reading.moving = blocker.IsMoving();
  reading.pops = blocker.GetUpDuration() + blocker.GetDownDuration() > 0.005f;
  reading.move_direction = blocker.GetMoveDir();
  return reading;
}

// Where the blocker stands at both ends of its slide, and in between at its base.
std::vector<VyrVector3> SlideEnds(const BlockerReading& blocker) {
  // Both limits are added along the same direction. With direction (1, 0, 0) and limits -1 and 2,
  // a blocker based at x = 0 gives x = 0, -1 and 2.
  return {blocker.position, blocker.position + blocker.move_direction * blocker.left_limit,
          blocker.position + blocker.move_direction * blocker.right_limit};
}

struct LevelContents {
  std::vector<VyrVector3> balls;
  std::vector<BlockerReading> blockers;
  // These point into the ObjectList and are valid only as long as it lives; the other members are
  // copies.
  std::vector<const ObjectDef*> glory;
  std::vector<std::string> blocker_models;
};

// Objects of other types are skipped. Blockers are read by index because building one needs the
// list as well as the definition, and blocker_models keeps the same order as blockers.
LevelContents Contents(ObjectList& list) {
  LevelContents contents;
  for (int i = 0; i < list.GetNumDefinitions(); ++i) {
    const ObjectDef& def = list.GetDefinition(i);
    if (def.type == kBallPosition) contents.balls.push_back(def.position);
    if (def.type == kBlocker) {
      contents.blockers.push_back(ReadBlocker(list, i));
      contents.blocker_models.emplace_back(def.model_name);
    }
    if (def.type == kGloryBounds) contents.glory.push_back(&def);
  }
  return contents;
}

class LevelFiles : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no level is loaded without a
  // running game.
  void SetUp() override { ASSERT_TRUE(GameTestContext::Get().started()); }

  // The number is zero-based. The level count is set from the bundle first, so the info describes
  // the set as shipped.
  static Level Load(const char* set, int number) {
    LevelInfo info(set);
    info.SetNumLevels(LevelInfo::GetBundledLevelCount(set));
    return Level(info, number);
  }
};

// A file that cannot be opened gives an empty vector rather than an error, so callers must check
// for emptiness before two reads can count as equal.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(LevelFiles, EveryLevelLoadsWithOneBallAndBlockersClearOfItOnThePitch) {
  int glory_levels = 0;
  for (const SetOfLevels& set : kSets) {
    EXPECT_EQ(LevelInfo::GetBundledLevelCount(set.name), set.count);
    for (int number = 0; number < set.count; ++number) {
      SCOPED_TRACE(std::string(set.name) + " " + std::to_string(number));
      const Level level = Load(set.name, number);
      // The list is dereferenced on the next line, so a null one has to end the test here.
      ASSERT_NE(level.GetObjectList(), nullptr);
      const LevelContents contents = Contents(*level.GetObjectList());
      ASSERT_EQ(contents.balls.size(), 1u);
      const VyrVector3 ball = contents.balls[0];
      EXPECT_LE(std::fabs(ball.x), kPitchHalfWidth);
      // The goal line lies at z = 0 and the pitch extends toward positive z.
      EXPECT_GT(ball.z, 0.0f);
      for (const std::string& model : contents.blocker_models) EXPECT_EQ(model, "zub_blocker.pod");
      for (const BlockerReading& blocker : contents.blockers) {
        EXPECT_FLOAT_EQ(blocker.width, 0.7f);
        // The level files give a height of 2.0 and the blocker stores 0.9 of it, 1.8.
        EXPECT_FLOAT_EQ(blocker.height, 2.0f * 0.9f);
        // With the left limit at or below zero and the right at or above it, the base position
        // always lies within the slide.
        EXPECT_LE(blocker.left_limit, 0.0f);
        EXPECT_GE(blocker.right_limit, 0.0f);
        for (const VyrVector3& end : SlideEnds(blocker)) {
          EXPECT_GE((end - ball).Magnitude(), kBallClearance);
          EXPECT_LE(std::fabs(end.x), kPitchHalfWidth);
          EXPECT_GE(end.z, 0.0f);
          EXPECT_LE(end.z, kPitchLength);
        }
      }
      for (const ObjectDef* glory : contents.glory) {
        // Attributes are looked up by the hash of their name. The value starts at zero, so an
        // absent attribute cannot pass the check for a positive one.
        for (const char* name : {"fov", "trigger_zone_x", "trigger_zone_z"}) {
          float value = 0.0f;
          EXPECT_TRUE(ObjectList::getFloatAttribute(glory, MathFuncs::stringHash(name), &value, 0.0f))
              << name;
          EXPECT_GT(value, 0.0f) << name;
        }
      }
      // Adds one per level, however many glory bounds that level holds.
      glory_levels += !contents.glory.empty();
    }
  }
  // Without this, the attribute checks above would pass unnoticed if no level had any glory
  // bounds.
  EXPECT_GT(glory_levels, 0);
  EXPECT_TRUE(VyrFileSystem::FileExists("zqcmn:levels/models/zub_blocker.pod"));
}

TEST_F(LevelFiles, LaddersOpenClearAndGrowHarderByGroup) {
  for (const char* set : {"suddendeath", "timeattack"}) {
    SCOPED_TRACE(set);
    // The Level is a temporary that ends with this statement. Balls and blockers are copies and
    // stay usable, but the glory pointers must not be followed afterwards.
    const LevelContents opener = Contents(*Load(set, 0).GetObjectList());
    EXPECT_EQ(opener.balls[0], VyrVector3(1.0f, 0.0f, 12.0f));
    EXPECT_TRUE(opener.blockers.empty());

    // Per group: blockers, sliding ones, popping ones, and the ball's distance.
    constexpr int kGroups = 23;
    // All the sums start at zero, one slot for each run of five levels.
    std::vector<int> blockers(kGroups), sliding(kGroups), popping(kGroups);
    std::vector<float> distance(kGroups);
    // Level 0 is the opener and has no blockers, so group 0 sums only levels 1 to 4 while the
    // others sum five. Level 114 falls in group 114 / 5 = 22, the last one.
    for (int number = 1; number < 115; ++number) {
      const int group = number / 5;
      const LevelContents contents = Contents(*Load(set, number).GetObjectList());
      EXPECT_FALSE(contents.blockers.empty()) << number;
      blockers[group] += static_cast<int>(contents.blockers.size());
      // The origin is the goal centre, so the length of the ball's position is its distance from
      // goal.
      distance[group] += contents.balls[0].Magnitude();
      for (const BlockerReading& blocker : contents.blockers) {
        sliding[group] += blocker.moving;
        popping[group] += blocker.pops;
      }
    }
    // Walls first, then movement, then pop cycles.
    for (int group = 0; group < 8; ++group) EXPECT_EQ(sliding[group] + popping[group], 0) << group;
    // Groups 8 to 11 are levels 40 to 59, counted from zero.
    for (int group = 8; group < 12; ++group) {
      EXPECT_GT(sliding[group], 0) << group;
      EXPECT_EQ(popping[group], 0) << group;
    }
    for (int group = 12; group < kGroups; ++group) EXPECT_GT(popping[group], 0) << group;
    // Harder in each third of the ladder than in the one before it.
    const auto third = [](const std::vector<int>& per_group, int first, int last) {
      // Averages per group instead of comparing sums, because the spans differ in size: groups 1
      // to 7 are seven, groups 8 to 15 are eight.
      int sum = 0;
      for (int group = first; group <= last; ++group) sum += per_group[group];
      return static_cast<float>(sum) / static_cast<float>(last - first + 1);
    };
    EXPECT_LT(third(blockers, 1, 7), third(blockers, 8, 15));
    EXPECT_LT(third(blockers, 8, 15), third(blockers, 16, 22));
    EXPECT_LT(third(sliding, 0, 7), third(sliding, 16, 22));
    // Sums can be compared directly here, since groups 1 and 22 both hold five levels.
    EXPECT_LT(distance[1], distance[22]);
  }
}

TEST_F(LevelFiles, PracticeOneIsTheGoalkeeperAndTutorialsTeachWhatTheySay) {
  const LevelContents keeper = Contents(*Load("practice", 0).GetObjectList());
  ASSERT_EQ(keeper.blockers.size(), 1u);
  const BlockerReading& goalkeeper = keeper.blockers[0];
  EXPECT_NEAR(goalkeeper.position.z, 0.0f, 0.5f);
  EXPECT_TRUE(goalkeeper.moving);
  // Along the goal line, its edges between the posts at both ends of the slide.
  EXPECT_NEAR(std::fabs(goalkeeper.move_direction.x), 1.0f, 1e-6f);
  for (const VyrVector3& end : SlideEnds(goalkeeper)) {
    // Adding half the width checks the keeper's outer edge rather than its centre.
    EXPECT_LE(std::fabs(end.x) + goalkeeper.width / 2, kPostCentre);
    EXPECT_NEAR(end.z, 0.0f, 1e-6f);
  }
  // Together with the post check, this keeps the slide wide: more than 2 m each way, yet inside
  // the goal.
  EXPECT_LT(goalkeeper.left_limit, -2.0f);
  EXPECT_GT(goalkeeper.right_limit, 2.0f);

  const LevelContents sweet_spot = Contents(*Load("tutorial", 2).GetObjectList());
  EXPECT_TRUE(sweet_spot.blockers.empty());
  EXPECT_NEAR(sweet_spot.balls[0].x, 0.0f, 1e-6f);

  const LevelContents in_the_path = Contents(*Load("tutorial", 3).GetObjectList());
  ASSERT_EQ(in_the_path.blockers.size(), 1u);
  // On the straight line from the ball to the goal centre, between them.
  const VyrVector3 ball = in_the_path.balls[0];
  const VyrVector3 blocker = in_the_path.blockers[0].position;
  // Unit vector from the goal centre, the origin, toward the ball. It needs a ball that is not at
  // the origin.
  const VyrVector3 line = ball * (1.0f / ball.Magnitude());
  // Distance from goal to the blocker, measured along that line. With the ball at (0, 0, 20) and
  // the blocker at (0.2, 0, 10), it is 10 and the blocker stands 0.2 off the line.
  const float along = blocker.Dot(line);
  EXPECT_GT(along, 0.0f);
  EXPECT_LT(along, ball.Magnitude());
  // 0.35 is half of a blocker's 0.7 width, so the line still passes through its body.
  EXPECT_LT((blocker - line * along).Magnitude(), 0.35f);
}

TEST_F(LevelFiles, StoredLastLevelLoadsItsFile) {
  // The stored name carries the file's number, so practice_001 is level 0 of its set.
  IPhoneApplication::SetStoredStringForKey("last_arcade_death", "practice_001");
  Level level = LevelInfo::LoadLevelName("last_arcade_death");
  ASSERT_NE(level.GetObjectList(), nullptr);
  EXPECT_EQ(Contents(*level.GetObjectList()).balls.size(), 1u);
  level.Deinit();
  EXPECT_EQ(level.GetObjectList(), nullptr);

  // Practice has only two levels, so this name has no file. The load must still give a level, the
  // one with the ball at (1, 0, 12), where both ladders open.
  IPhoneApplication::SetStoredStringForKey("last_arcade_death", "practice_007");
  const Level fallback = LevelInfo::LoadLevelName("last_arcade_death");
  ASSERT_NE(fallback.GetObjectList(), nullptr);
  EXPECT_EQ(Contents(*fallback.GetObjectList()).balls[0], VyrVector3(1.0f, 0.0f, 12.0f));
  // Replaces the stored name so that tests run later do not pick up practice_007.
  IPhoneApplication::SetStoredStringForKey("last_arcade_death", "");
}

TEST_F(LevelFiles, AMissingFileLeavesTheListNull) {
  LevelInfo info("suddendeath");
  // Valid numbers end at 114, so 115 is the first one past the set.
  const Level level(info, 115);
  EXPECT_EQ(level.GetObjectList(), nullptr);
}

TEST_F(LevelFiles, GeneratorRunsGiveTheBundlesBytes) {
  const std::filesystem::path work = std::filesystem::path(TEST_BINARY_DIR) / "level_files_rerun";
  // An earlier run that stopped at a failed assertion may have left files here, and they must not
  // be mistaken for fresh output.
  std::filesystem::remove_all(work);
  for (const char* run : {"first", "second"}) {
    std::filesystem::create_directories(work / run);
    const std::string command =
        std::string(LEVELSETS_TOOL) + " " + LEVEL_SOURCES + "/ladders.levelsets " + (work / run).string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  int compared = 0;
  for (const char* set : {"suddendeath", "timeattack"}) {
    for (int number = 0; number < 115; ++number) {
      char name[64];
      // Turns the zero-based number into the file's: 0 in suddendeath gives
      // suddendeath_001_objs.bin.
      std::snprintf(name, sizeof name, "%s_%03d_objs.bin", set, number + 1);
      const std::vector<uint8_t> first = ReadBytes(work / "first" / name);
      // Two unreadable files would compare as equal, so the first must have content.
      ASSERT_FALSE(first.empty()) << name;
      EXPECT_EQ(first, ReadBytes(work / "second" / name)) << name;
      const Level level = Load(set, number);
      ASSERT_NE(level.GetObjectList(), nullptr) << name;
      EXPECT_EQ(first, level.GetObjectList()->GetImage()) << name;
      ++compared;
    }
  }
  // The hand-written lessons are their sources through the object-list writer.
  for (const SetOfLevels& set : {kSets[2], kSets[3]}) {
    for (int number = 0; number < set.count; ++number) {
      char name[64];
      // No extension yet: the source adds .objlist below, and the name also labels failures.
      std::snprintf(name, sizeof name, "%s_%03d_objs", set.name, number + 1);
      const std::vector<uint8_t> source =
          ReadBytes(std::filesystem::path(LEVEL_SOURCES) / (std::string(name) + ".objlist"));
      std::vector<ObjectListEntry> entries;
      std::string bytes;
      std::string error;
      // Entries, bytes and error are new for each lesson, so nothing carries over from the one
      // before.
      ASSERT_TRUE(ObjectListSource::Parse(std::string(source.begin(), source.end()), entries, error))
          << error;
      ASSERT_TRUE(ObjectListWriter::Write(entries, bytes, error)) << error;
      const Level level = Load(set.name, number);
      ASSERT_NE(level.GetObjectList(), nullptr) << name;
      EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), level.GetObjectList()->GetImage()) << name;
      ++compared;
    }
  }
  // 115 + 115 ladder levels and 2 + 6 lessons; a loop that skipped files would show up here.
  EXPECT_EQ(compared, 238);
  // Reached only when no assertion stopped the test, so a fatal failure leaves the generated files
  // in place.
  std::filesystem::remove_all(work);
}
