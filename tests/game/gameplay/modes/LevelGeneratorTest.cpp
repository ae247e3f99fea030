// The level generator building into a mode's world: the ball spot, the blockers' placement rules,
// a search that finds no room, the glory locator, and one level per seed.
#include <cmath>
#include <numbers>

#include "game/gameplay/events/LevelGenerator.h"
#include "game/gameplay/world/GloryCamBounds.h"
#include "tests/game/gameplay/modes/ModeFixture.h"
#include "tests/game/gameplay/modes/PlainMode.h"

namespace {

// Hosts a PlainMode only for its world and lets the generator build into it. A test calls
// Generate, then reads the outcome from the world's objects through Positions or from the
// generator's own getters. The generator is a member of the fixture, so a setting such as the
// maximum distance lasts across Generate calls within a test but starts fresh in the next one.
class LevelGeneratorTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    Start<PlainMode>();
  }
  // Generates at `difficulty` from `seed` into a cleared world.
  void Generate(unsigned seed, float difficulty) {
    // Without clearing, Positions would also return the previous level's objects. Seeding comes
    // right before generating, so earlier random draws cannot change the level.
    World().ClearLevelObjects();
    VyrMath::SeedRand(seed);
    generator.SetDifficulty(difficulty);
    generator.Generate(World());
  }
  // Keeps the world's object order. The blocker line test depends on this, as it compares
  // neighbours in the returned list.
  std::vector<VyrVector3> Positions(int type) {
    std::vector<VyrVector3> positions;
    for (int i = 0; i < World().GetNumObjects(); ++i) {
      if (World().GetObject(i)->type == type) positions.push_back(World().GetObject(i)->position);
    }
    return positions;
  }
  // The count of the first line's blockers from the generator's log line, or -1.
  static int LineCount() {
    for (const std::string& line : GameTestContext::log()) {
      const std::size_t at = line.find(" obstacles at ");
      if (at == std::string::npos) continue;
      // Cuts out the word just before the match. In a line such as "row of 3 obstacles at 2" the
      // match is at 8, the space before the number at 6, and the one character from 7 is "3". The
      // first matching log line wins, so the log must be cleared before each level.
      std::size_t start = line.rfind(' ', at - 1);
      return std::stoi(line.substr(start + 1, at - start - 1));
    }
    // With -1 the caller's test for more than one blocker fails, and the spacing check is skipped
    // for that level.
    return -1;
  }

  LevelGenerator generator;
};

}  // namespace

TEST_F(LevelGeneratorTest, DifficultyZeroPutsTheBallTwelveMetresStraightOutAndNoBlocker) {
  Generate(7, 0.0f);
  const std::vector<VyrVector3> balls = Positions(LevelGenerator::kBallPositionType);
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_FLOAT_EQ(std::fabs(balls[0].x), 0.0f);
  EXPECT_FLOAT_EQ(balls[0].z, 12.0f);
  EXPECT_TRUE(Positions(LevelGenerator::kBlockerType).empty());
}

TEST_F(LevelGeneratorTest, AMaximumOfTwelveMetresKeepsEverySpotTwelveOutAndTheSideIsClamped) {
  // A maximum of 12 leaves no room above the shortest distance, so even difficulty 30 must give 12
  // for every seed.
  generator.SetMaxBallGoalDistance(12.0f);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Generate(seed, 30.0f);
    EXPECT_NEAR(generator.GetBallPosition().Magnitude(), 12.0f, 1e-4f) << seed;
  }
  generator.SetMaxBallGoalDistance(50.0f);
  int clamped = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Generate(seed, 100.0f);
    const float x = generator.GetBallPosition().x;
    EXPECT_LE(std::fabs(x), 33.75f);
    // Exact comparison works because 33.75 has an exact float value and a clamped side takes that
    // bound itself. The count proves that some seeds reached the bound. Without it, the limit
    // check alone could pass with no clamping at all.
    clamped += std::fabs(x) == 33.75f;
  }
  EXPECT_GT(clamped, 0);
}

TEST_F(LevelGeneratorTest, BlockersStandClearOfTheBallInsideTheWedgeAndOffTheBendLane) {
  int lines_checked = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // LineCount reads the first match in the log, so an earlier seed's line must not still be
    // there.
    GameTestContext::ClearLog();
    Generate(seed, 8.0f);
    const VyrVector3 ball = generator.GetBallPosition();
    const BlockingInfo& blocking = generator.GetBlockingInfo();
    const std::vector<VyrVector3> blockers = Positions(LevelGenerator::kBlockerType);
    for (const VyrVector3& blocker : blockers) {
      EXPECT_GE((blocker - ball).Magnitude(), 6.0f - 1e-4f);
      float angle = 0.0f;
      float distance = 0.0f;
      // ToPolar returns both values through its arguments. Only the angle is checked, and it must
      // lie strictly inside the sector.
      blocking.ToPolar(blocker, angle, distance);
      EXPECT_GT(angle, blocking.GetSector().min_angle);
      EXPECT_LT(angle, blocking.GetSector().max_angle);
      for (const CircleRegion& circle : blocking.GetCircles()) {
        // The bend lane's circles (and the goal mouth's) keep blockers off.
        if (circle.radius == LevelGenerator::kObstacleRadius) continue;
        // Touching is allowed: the centres may be as close as the two radii added together, less a
        // small rounding margin.
        EXPECT_GE((blocker - circle.centre).Magnitude(),
                  circle.radius + LevelGenerator::kObstacleRadius - 1e-4f);
      }
    }
    const int line = LineCount();
    // Spacing needs at least two blockers, and the size check keeps the loop inside the list. The
    // first `line` blockers are taken to be the line, in the order they were placed.
    if (line > 1 && static_cast<int>(blockers.size()) >= line) {
      ++lines_checked;
      for (int i = 1; i < line; ++i) EXPECT_NEAR((blockers[i] - blockers[i - 1]).Magnitude(), 0.7175f, 1e-4f);
    }
  }
  // Guards against a run in which no seed gave a usable line and the spacing was never checked.
  EXPECT_GT(lines_checked, 0);
}

// Difficulty 0 gives a level to search in. Both calls then get a budget of 0.5 and return 1.0, so
// the returned cost can be more than the budget and does not mean that something was placed. The
// object count is what shows that nothing was.
TEST_F(LevelGeneratorTest, WithNoFreePositionNothingIsPlacedAtACostOfOne) {
  Generate(3, 0.0f);
  const int objects = World().GetNumObjects();
  // No blocker can cost less than 0.7: the search finds nothing under this budget.
  EXPECT_FLOAT_EQ(generator.RandomLine(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(generator.RandomScatter(0.5f), 1.0f);
  EXPECT_EQ(World().GetNumObjects(), objects);
}

TEST_F(LevelGeneratorTest, TheGloryLocatorSetsItsBounds) {
  Generate(5, 3.0f);
  // Stays null when no object has the type, and also when one has it but is of another class,
  // because the cast then gives null. The ASSERT below catches both.
  GloryCamBounds* bounds = nullptr;
  for (int i = 0; i < World().GetNumObjects(); ++i) {
    if (World().GetObject(i)->type == LevelGenerator::kGloryBoundsType)
      bounds = dynamic_cast<GloryCamBounds*>(World().GetObject(i));
  }
  ASSERT_NE(bounds, nullptr);
  EXPECT_FLOAT_EQ(bounds->GetFieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(bounds->GetTriggerZoneX(), 5.2575f);
  EXPECT_FLOAT_EQ(bounds->GetTriggerZoneZ(), 5.2575f);
  // The locator is 10 one way and 2.5 at right angles to it from the origin: the root of 106.25,
  // about 10.31.
  EXPECT_NEAR(bounds->position.Magnitude(), std::sqrt(100.0f + 2.5f * 2.5f), 1e-4f);
}

TEST_F(LevelGeneratorTest, OneSeedGivesOneLevel) {
  std::vector<VyrVector3> first;
  for (int run = 0; run < 2; ++run) {
    Generate(11, 9.0f);
    std::vector<VyrVector3> positions;
    // Takes objects of every type in world order, so a changed order fails the comparison as well
    // as a moved object.
    for (int i = 0; i < World().GetNumObjects(); ++i) positions.push_back(World().GetObject(i)->position);
    if (run == 0) {
      first = positions;
      // Makes sure the compared level has blockers, so the test covers more than the ball spot.
      EXPECT_GT(Positions(LevelGenerator::kBlockerType).size(), 0u);
    } else {
      EXPECT_EQ(positions, first);
    }
  }
}

// The first argument is an angle away from straight out. Almost a quarter turn gives practically
// no bend, straight out at 12 m gives atan(3 / 12), about 0.245, and 0.5 gives a negative angle, a
// bend the other way.
TEST_F(LevelGeneratorTest, ABallNearTheGoalLineBendsHardlyAtAll) {
  const float half_pi = std::numbers::pi_v<float> / 2.0f;
  EXPECT_NEAR(LevelGenerator::GetBendAngle(half_pi - 1e-3f, 20.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(LevelGenerator::GetBendAngle(0.0f, 12.0f), std::atan(3.0f / 12.0f), 1e-6f);
  EXPECT_LT(LevelGenerator::GetBendAngle(0.5f, 12.0f), 0.0f);
}
