// Blocking map: flipping, strict bounds, touching circles, walking lines, and the searches that
// step off blocked ranges or run out of attempts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/VyrCore/math/VyrMath.h"
#include "game/gameplay/events/BlockingInfo.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Angles are in radians, measured from +z toward +x: a point at angle a and distance d is (d sin
// a, 0, d cos a).
Sector MakeSector(float min_radius, float max_radius, float min_angle, float max_angle) {
  Sector sector;
  sector.min_radius = min_radius;
  sector.max_radius = max_radius;
  sector.min_angle = min_angle;
  sector.max_angle = max_angle;
  return sector;
}

// The sector in front of the goal most levels use: radii 2 to 30, angles -1 to 1.
BlockingInfo Front() {
  BlockingInfo blocking;
  blocking.Init(MakeSector(2.0f, 30.0f, -1.0f, 1.0f));
  return blocking;
}

}  // namespace

TEST(BlockingInfo, InitFlipsSectorsPastAQuarterTurn) {
  struct Case {
    float max_angle;
    bool flipped;
  };
  // The maximum angle alone decides, and exactly a quarter turn does not flip. With 3.0 both
  // limits move down by half a turn, to about -0.14 and -1.14. The minimum stays at 2.0 even where
  // it exceeds the maximum, as the shift is what is tested.
  for (const Case c :
       {Case{3.0f, true}, Case{kPi / 2.0f + 0.01f, true}, Case{1.0f, false}, Case{kPi / 2.0f, false}}) {
    SCOPED_TRACE(c.max_angle);
    BlockingInfo blocking;
    blocking.Init(MakeSector(1.0f, 10.0f, 2.0f, c.max_angle));
    EXPECT_EQ(blocking.IsFlipped(), c.flipped);
    const float shift = c.flipped ? kPi : 0.0f;
    EXPECT_FLOAT_EQ(blocking.GetSector().max_angle, c.max_angle - shift);
    EXPECT_FLOAT_EQ(blocking.GetSector().min_angle, 2.0f - shift);
  }
  // A flipped sector measures on negated axes: a point toward -z lies at angle 0.
  BlockingInfo flipped;
  flipped.Init(MakeSector(1.0f, 10.0f, 2.0f, 4.0f));
  // Starts away from the expected 0, so an output left unwritten would fail.
  float angle = 1.0f;
  float distance = 0.0f;
  flipped.ToPolar(VyrVector3(0.0f, 0.0f, -5.0f), angle, distance);
  EXPECT_FLOAT_EQ(angle, 0.0f);
  EXPECT_FLOAT_EQ(distance, 5.0f);
  // On negated axes this is (1, 5): angle about 0.2 and distance about 5.1, within the shifted
  // limits of about -1.14 to 0.86.
  EXPECT_TRUE(flipped.InsideSector(CircleRegion{VyrVector3(-1.0f, 0.0f, -5.0f), 0.5f}));
}

TEST(BlockingInfo, AreaAndInitClearWhatWasMarked) {
  BlockingInfo blocking = Front();
  // The sector is 2 radians wide, so its area is that share of a whole turn times the ring between
  // radii 2 and 30.
  EXPECT_NEAR(blocking.GetArea(), (2.0f / (2.0f * kPi)) * kPi * (900.0f - 4.0f), 1e-2f);
  blocking.SetCircleOccupied(CircleRegion{VyrVector3(0.0f, 0.0f, 10.0f), 1.0f});
  EXPECT_NEAR(blocking.GetOccupiedArea(), kPi, 1e-5f);
  blocking.Init(MakeSector(2.0f, 30.0f, -1.0f, 1.0f));
  EXPECT_TRUE(blocking.GetCircles().empty());
  EXPECT_EQ(blocking.GetOccupiedArea(), 0.0f);
  EXPECT_EQ(MakeSector(0.0f, 10.0f, -10.0f, 10.0f).GetArea(), kPi * 100.0f);  // clamped to a whole turn
  EXPECT_EQ(Sector::NONE.GetArea(), 0.0f);
}

TEST(BlockingInfo, OccupiedCases) {
  BlockingInfo blocking = Front();
  blocking.SetCircleOccupied(CircleRegion{VyrVector3(0.0f, 0.0f, 10.0f), 1.0f});
  blocking.SetAngleOccupied(AngleRange{0.5f, 0.7f});
  struct Case {
    const char* what;
    CircleRegion circle;
    bool occupied;
  };
  // Limits are strict. Two circles of radius 1 whose centres are 2 apart merely touch and are
  // free; at 1.9 they overlap. A centre exactly on either radius counts as occupied. The point
  // (20, 5) is about 20.6 out, within the radii, so its angle of about 1.33 is what rules it out.
  const Case cases[] = {
      {"touching the placed circle", {VyrVector3(0.0f, 0.0f, 12.0f), 1.0f}, false},
      {"overlapping it", {VyrVector3(0.0f, 0.0f, 11.9f), 1.0f}, true},
      {"free and inside", {VyrVector3(-3.0f, 0.0f, 15.0f), 0.5f}, false},
      {"on the minimum radius", {VyrVector3(0.0f, 0.0f, 2.0f), 0.1f}, true},
      {"on the maximum radius", {VyrVector3(0.0f, 0.0f, 30.0f), 0.1f}, true},
      {"beyond the maximum angle", {VyrVector3(20.0f, 0.0f, 5.0f), 0.1f}, true},
      {"in a blocked range", {VyrVector3(std::sin(0.6f) * 10.0f, 0.0f, std::cos(0.6f) * 10.0f), 0.1f}, true},
      {"just past a blocked range",
       {VyrVector3(std::sin(0.72f) * 10.0f, 0.0f, std::cos(0.72f) * 10.0f), 0.1f},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(blocking.Occupied(c.circle), c.occupied);
  }
}

TEST(BlockingInfo, LinesMarkCirclesUntilTheLengthOrAnObstacle) {
  BlockingInfo blocking = Front();
  // A length of zero places no circle and blocks no angle, even with the last argument true.
  EXPECT_EQ(
      blocking.SetLineOccupied(VyrVector3(0.0f, 0.0f, 5.0f), VyrVector3(0.0f, 0.0f, 1.0f), 0.5f, 0.0f, true),
      0.0f);
  EXPECT_TRUE(blocking.GetCircles().empty());
  EXPECT_TRUE(blocking.GetBlockedAngles().empty());

  // Circles are set slightly more than a diameter apart, so those of one line do not overlap each
  // other. The fourth would start at 3.075, past the length of 3; the result is that 3.075, the
  // steps taken and not the length asked for.
  const float step = 2.05f * 0.5f;
  // Length 3 takes circles at 0, 1.025 and 2.05 along the line.
  EXPECT_FLOAT_EQ(
      blocking.SetLineOccupied(VyrVector3(0.0f, 0.0f, 5.0f), VyrVector3(0.0f, 0.0f, 1.0f), 0.5f, 3.0f, false),
      3.0f * step);
  EXPECT_EQ(blocking.GetCircles().size(), 3u);
  EXPECT_TRUE(blocking.GetBlockedAngles().empty());

  // A crossing line stops at the first circle that overlaps the ones placed.
  const float walked = blocking.SetLineOccupied(VyrVector3(-5.0f, 0.0f, 6.0f), VyrVector3(1.0f, 0.0f, 0.0f),
                                                0.5f, 20.0f, true);
  // The earlier circles lie at x 0 and z 5, 6.025 and 7.05. Four steps of 1.025 bring this line to
  // x -0.9, about 0.9 from the middle one and less than the two radii together, so it gets no
  // further than 4.1.
  EXPECT_LT(walked, 5.0f);
  // With the last argument true each circle placed also blocks one range; the first line's three
  // circles added none.
  EXPECT_EQ(blocking.GetBlockedAngles().size(), blocking.GetCircles().size() - 3u);
  EXPECT_FALSE(blocking.GetBlockedAngles().empty());
}

TEST(BlockingInfo, AngleOfACircleBlocksOneAndAHalfTimesItsWidth) {
  BlockingInfo blocking = Front();
  blocking.SetAngleOccupied(CircleRegion{VyrVector3(0.0f, 0.0f, 10.0f), 1.0f});
  const float half = 1.5f * std::atan2(1.0f, 10.0f);
  ASSERT_EQ(blocking.GetBlockedAngles().size(), 1u);
  EXPECT_FLOAT_EQ(blocking.GetBlockedAngles()[0].low, -half);
  EXPECT_FLOAT_EQ(blocking.GetBlockedAngles()[0].high, half);
  // A blocked range counts as a whole wedge out to radius 30: half of 900 times its width of 2 *
  // half. The part inside the minimum radius is not taken off.
  EXPECT_FLOAT_EQ(blocking.GetOccupiedArea(), 900.0f * half);
  EXPECT_NE(blocking.GetRangeAt(0.0f), nullptr);
  // The end of a range is itself free.
  EXPECT_EQ(blocking.GetRangeAt(half), nullptr);
}

TEST(BlockingInfo, FreeAngleSearchStepsOffBlockedRanges) {
  BlockingInfo blocking = Front();
  // Two overlapping ranges leave free only the windows at both ends: a draw inside walks across
  // one or both, keeping the direction the first range gave it, and lands in a window.
  blocking.SetAngleOccupied(AngleRange{-0.9f, 0.2f});
  blocking.SetAngleOccupied(AngleRange{0.1f, 0.85f});
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // A fixed seed for each round makes a failing draw repeatable.
    VyrMath::SeedRand(seed);
    float angle = 0.0f;
    ASSERT_TRUE(blocking.SearchUnoccupiedAngle(angle));
    EXPECT_TRUE((angle > -1.0f && angle <= -0.9f) || (angle >= 0.85f && angle < 1.0f)) << angle;
    EXPECT_EQ(blocking.GetRangeAt(angle), nullptr);
  }
  // These two ranges close both end windows and reach past the sector's limits, so no angle is
  // left. A failed search returns false and leaves the caller's angle as it was.
  blocking.SetAngleOccupied(AngleRange{0.8f, 1.2f});
  blocking.SetAngleOccupied(AngleRange{-1.2f, -0.8f});
  float angle = 5.0f;
  EXPECT_FALSE(blocking.SearchUnoccupiedAngle(angle));
  EXPECT_EQ(angle, 5.0f);
}

TEST(BlockingInfo, RunningOutOfAttemptsGivesTheZeroCircleAndKeepsTheCost) {
  BlockingInfo blocking = Front();
  // Wider than the sector on both sides, so no draw can succeed.
  blocking.SetAngleOccupied(AngleRange{-2.0f, 2.0f});
  float cost = 3.0f;
  CircleRegion circle = blocking.GetUnoccupiedPos(0.35f, cost);
  EXPECT_EQ(circle.radius, 0.0f);
  EXPECT_EQ(circle.centre, VyrVector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(cost, 3.0f);

  // No cost can be below 0.7.
  BlockingInfo open = Front();
  // The cost goes in as a limit and comes out as the price of the position found, or unchanged on
  // failure. This map is empty, so the limit is what defeats the search.
  cost = 0.7f;
  circle = open.GetUnoccupiedPos(0.35f, cost);
  EXPECT_EQ(circle.radius, 0.0f);
  EXPECT_EQ(cost, 0.7f);

  VyrRect<float> outside(40.0f, 50.0f, -1.0f, 1.0f);  // z 40 to 50: beyond the maximum radius
  cost = 2.0f;
  circle = open.GetUnoccupiedPosInRectangle(0.35f, outside, cost);
  EXPECT_EQ(circle.radius, 0.0f);
  EXPECT_EQ(cost, 2.0f);
}

TEST(BlockingInfo, FoundPositionsAreFreeAndPriced) {
  BlockingInfo blocking = Front();
  VyrMath::SeedRand(99);
  for (int i = 0; i < 10; ++i) {
    float cost = 2.0f;
    const CircleRegion circle = blocking.GetUnoccupiedPos(0.35f, cost);
    ASSERT_GT(circle.radius, 0.0f);
    // Checked before the circle is marked below, since afterwards it would overlap itself. Marking
    // it makes the later searches keep clear of it.
    EXPECT_FALSE(blocking.Occupied(circle));
    float angle = 0.0f;
    float distance = 0.0f;
    blocking.ToPolar(circle.centre, angle, distance);
    EXPECT_NEAR(cost, blocking.GetDifficultyCost(0.0f, 0.0f, distance), 1e-4f);
    blocking.SetCircleOccupied(circle);
  }
  // The first pair bounds z and the second x, as the checks below show.
  VyrRect<float> box(5.0f, 8.0f, -2.0f, 2.0f);
  // Zero is under the lowest possible price, yet a circle is expected: the rectangle search does
  // not take the incoming cost as a limit.
  float unused = 0.0f;
  const CircleRegion in_box = blocking.GetUnoccupiedPosInRectangle(0.35f, box, unused);
  ASSERT_GT(in_box.radius, 0.0f);
  EXPECT_GE(in_box.centre.x, -2.0f);
  EXPECT_LE(in_box.centre.x, 2.0f);
  EXPECT_GE(in_box.centre.z, 5.0f);
  EXPECT_LE(in_box.centre.z, 8.0f);
}
