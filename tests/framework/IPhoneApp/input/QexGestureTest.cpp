// QexGesture and QexUserGesture: each conditioning step against small hand-computed paths,
// resampling to exactly n points, the mapping back for drawing, and a user stroke's taps and 3 s
// rule.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>

#include "engine/VyrCore/time/VyrTimeScaled.h"
#include "framework/IPhoneApp/input/QexGesture.h"
#include "framework/IPhoneApp/input/QexUserGesture.h"

namespace {

// Checks the geometry that prepares a stroke for matching, one step at a time, on paths small
// enough to work out by hand. Each step changes the path in place and stores the angle, scale or
// offset it removed, and TransformPoint later uses these to map a point back. User strokes add tap
// detection and a time limit on top, both driven by the static game clock that the tests set
// themselves.
constexpr float kTolerance = 1e-5f;

QexGesture Path(std::initializer_list<VyrVector2> points) {
  QexGesture gesture(-1);
  float time = 0.0f;
  // Explicit times 0.1, 0.2 and so on keep the path independent of the game clock.
  for (const VyrVector2& point : points) gesture.AddPoint(point, time += 0.1f);
  return gesture;
}

void ExpectPoints(const QexGesture& gesture, std::initializer_list<VyrVector2> expected) {
  // A wrong count ends only this helper, before GetPoint could be asked for an index the path
  // lacks; the calling test goes on.
  ASSERT_EQ(gesture.GetNumPoints(), static_cast<int>(expected.size()));
  int i = 0;
  for (const VyrVector2& point : expected) {
    EXPECT_NEAR(gesture.GetPoint(i).x, point.x, kTolerance) << "point " << i;
    EXPECT_NEAR(gesture.GetPoint(i).y, point.y, kTolerance) << "point " << i;
    ++i;
  }
}

TEST(QexGesture, AddPointSkipsRepeatsAndRecordsTimes) {
  // AddPoint without a time takes it from this clock, hence the 7.5 expected for the first point.
  VyrTimeScaled::absolute_game_time = 7.5f;
  QexGesture gesture(-1);
  gesture.AddPoint({1.0f, 2.0f});
  gesture.AddPoint({1.0f, 2.0f});
  gesture.AddPoint({3.0f, 2.0f}, 8.0f);
  gesture.AddPoint({1.0f, 2.0f}, 9.0f);  // equal to an earlier point, not to the last
  ExpectPoints(gesture, {{1, 2}, {3, 2}, {1, 2}});
  EXPECT_FLOAT_EQ(gesture.GetPointTime(0), 7.5f);
  // Index 2 belongs to the fourth call, since the skipped repeat recorded no time either.
  EXPECT_FLOAT_EQ(gesture.GetPointTime(2), 9.0f);
  VyrTimeScaled::absolute_game_time = 0.0f;
}

TEST(QexGesture, CentroidAndLength) {
  // An empty path gives the origin instead of dividing by a count of zero.
  EXPECT_EQ(QexGesture(-1).GetCentroid(), VyrVector2(0.0f, 0.0f));
  const QexGesture path = Path({{0, 0}, {3, 4}, {3, 0}});
  // The centroid is the plain mean of the points, not weighted by segment length: (0 + 3 + 3) / 3
  // and (0 + 4 + 0) / 3. The length is 5 + 4 = 9.
  EXPECT_EQ(path.GetCentroid(), VyrVector2(2.0f, 4.0f / 3.0f));
  EXPECT_FLOAT_EQ(path.GetPathLength(), 9.0f);
  // Squared lengths below 3e-38 count as 0.
  EXPECT_EQ(QexGesture::Distance({0, 0}, {1e-20f, 1e-20f}), 0.0f);
}

TEST(QexGesture, ResampleSpacesPointsEvenly) {
  QexGesture line = Path({{0, 0}, {3, 0}});
  // Four points make three gaps, so the spacing is 3 / 3 = 1.
  line.Resample(4, false);
  ExpectPoints(line, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_EQ(line.GetNumPointTimes(), 2);  // times are left as they were

  QexGesture corner = Path({{0, 0}, {2, 0}, {2, 2}});
  // Length 4 over four gaps steps by 1 along the path, so the third point falls on the corner
  // itself.
  corner.Resample(5, false);
  ExpectPoints(corner, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});

  QexGesture same_count = Path({{0, 0}, {1, 0}, {3, 0}});
  // With false, a path that already has the requested count is left alone, uneven or not. With
  // true it is resampled anyway, here to a spacing of 3 / 2 = 1.5.
  same_count.Resample(3, false);
  ExpectPoints(same_count, {{0, 0}, {1, 0}, {3, 0}});
  same_count.Resample(3, true);
  ExpectPoints(same_count, {{0, 0}, {1.5f, 0}, {3, 0}});

  QexGesture to_centroid = Path({{0, 0}, {4, 2}});
  // One point has no gap to measure, so the path collapses to its centroid, ((0 + 4) / 2, (0 + 2)
  // / 2).
  to_centroid.Resample(1, true);
  ExpectPoints(to_centroid, {{2, 1}});

  QexGesture single = Path({{5, 5}});
  // A single point has no length to spread, so it stays one point although 16 are asked for.
  // Callers can't rely on getting n points from such a path.
  single.Resample(16, true);
  ExpectPoints(single, {{5, 5}});
}

TEST(QexGesture, ResampleAlwaysYieldsExactlyNPoints) {
  // The fixed seed makes a failing trial repeatable.
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
  for (int trial = 0; trial < 300; ++trial) {
    QexGesture path(-1);
    // Lengths run from 2 to 41 and n from 2 to 32, leaving out the special cases of a single
    // point. The cycles of 40 and 31 share no factor, so no pair of length and n repeats within
    // 300 trials.
    const int length = 2 + trial % 40;
    for (int i = 0; i < length; ++i) path.AddPoint({coordinate(random), coordinate(random)}, 0.0f);
    const VyrVector2 last = path.GetPoint(path.GetNumPoints() - 1);
    const VyrVector2 first = path.GetPoint(0);
    const int n = 2 + trial % 31;
    path.Resample(n, true);
    ASSERT_EQ(path.GetNumPoints(), n) << "trial " << trial;
    EXPECT_EQ(path.GetPoint(0), first);
    // The first point is kept exactly, while the last gets a looser tolerance because rounding
    // adds up along the path.
    EXPECT_NEAR(path.GetPoint(n - 1).x, last.x, 1e-2f) << "trial " << trial;
    EXPECT_NEAR(path.GetPoint(n - 1).y, last.y, 1e-2f) << "trial " << trial;
  }
  // Lengths that overflow to infinity (a corrupt template) make the walk give up early; the path
  // still ends with exactly n points.
  QexGesture huge = Path({{0, 0}, {3e38f, 0}, {-3e38f, 0}});
  // Squaring 3e38 goes past the float maximum of about 3.4e38, so the segment lengths become
  // infinite.
  huge.Resample(16, true);
  EXPECT_EQ(huge.GetNumPoints(), 16);
  // A path whose length is not a number likewise.
  QexGesture broken(-1);
  broken.AddPoint({std::nanf(""), 1.0f}, 0.0f);
  broken.AddPoint({1.0f, 1.0f}, 0.0f);
  broken.AddPoint({2.0f, 1.0f}, 0.0f);
  broken.Resample(16, true);
  EXPECT_EQ(broken.GetNumPoints(), 16);
}

TEST(QexGesture, RotateScaleAndTranslateRemoveAngleSizeAndPlace) {
  QexGesture rotated = Path({{0, 0}, {0, 2}});
  // The angle is that of the line from the first point {0, 0} to the centroid {0, 1}, pi / 2.
  // Turning the path back by it about the centroid puts the first point directly to the left, at
  // {-1, 1}.
  rotated.RotateToOrigin();
  EXPECT_NEAR(rotated.GetAngle(), std::numbers::pi_v<float> / 2, kTolerance);
  ExpectPoints(rotated, {{-1, 1}, {1, 1}});

  QexGesture scaled = Path({{0, 0}, {4, 2}});
  // The longer side, 4, divides both axes.
  scaled.ScaleToSquare();
  EXPECT_FLOAT_EQ(scaled.GetScale(), 4.0f);
  ExpectPoints(scaled, {{0, 0}, {1, 0.5f}});  // uniform: the aspect ratio stays

  QexGesture dot = Path({{3, 3}});
  // A path without extent gets scale 1, which avoids a division by zero and leaves the point in
  // place.
  dot.ScaleToSquare();
  EXPECT_FLOAT_EQ(dot.GetScale(), 1.0f);
  ExpectPoints(dot, {{3, 3}});

  QexGesture moved = Path({{1, 1}, {3, 5}});
  // The stored offset is the centroid, ((1 + 3) / 2, (1 + 5) / 2), which is then subtracted from
  // each point.
  moved.TranslateToOrigin();
  EXPECT_EQ(moved.GetOffset(), VyrVector2(2.0f, 3.0f));
  ExpectPoints(moved, {{-1, -2}, {1, 2}});
}

TEST(QexGesture, ConditionLeavesACentredUnitPathStartingOnTheNegativeXAxis) {
  QexGesture path = Path({{10, 10}, {60, 40}, {90, 10}, {130, 80}});
  path.Condition(16, false);
  ASSERT_EQ(path.GetNumPoints(), 16);
  EXPECT_NEAR(path.GetCentroid().x, 0.0f, kTolerance);
  EXPECT_NEAR(path.GetCentroid().y, 0.0f, kTolerance);
  EXPECT_NEAR(path.GetPoint(0).y, 0.0f, kTolerance);
  EXPECT_LT(path.GetPoint(0).x, 0.0f);
  // The limits start far outside the path, so the first point replaces all four.
  float low_x = 1e9f, high_x = -1e9f, low_y = 1e9f, high_y = -1e9f;
  for (int i = 0; i < 16; ++i) {
    low_x = std::min(low_x, path.GetPoint(i).x);
    high_x = std::max(high_x, path.GetPoint(i).x);
    low_y = std::min(low_y, path.GetPoint(i).y);
    high_y = std::max(high_y, path.GetPoint(i).y);
  }
  // Only the longer side has to reach 1, because scaling is uniform.
  EXPECT_NEAR(std::max(high_x - low_x, high_y - low_y), 1.0f, kTolerance);
}

TEST(QexGesture, TransformPointMapsBackWithOwnOrReferenceParameters) {
  QexGesture own = Path({{0, 0}, {0, 2}});
  own.RotateToOrigin();  // angle pi/2
  own.ScaleToSquare();   // scale 2
  own.TranslateToOrigin();
  const VyrVector2 offset = own.GetOffset();
  // The offset was taken after scaling, so it has to be multiplied by the scale again. The point
  // {1, 0} grows to {2, 0} before it is turned by the stored angle.
  const VyrVector2 expected = offset * 2.0f + QexGesture::Rotate({2.0f, 0.0f}, std::numbers::pi_v<float> / 2);
  const VyrVector2 mapped = own.TransformPoint({1.0f, 0.0f}, nullptr, 0.0f);
  EXPECT_NEAR(mapped.x, expected.x, kTolerance);
  EXPECT_NEAR(mapped.y, expected.y, kTolerance);

  // With a reference: its offset and scale, and its angle minus the given one.
  QexGesture other = Path({{5, 5}, {6, 5}});
  // The remaining angle is pi / 2 - pi / 2 = 0, so {1, 0} is only scaled to {2, 0} and moved. The
  // points of `other` play no part.
  const VyrVector2 through_reference =
      other.TransformPoint({1.0f, 0.0f}, &own, std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(through_reference.x, offset.x * 2.0f + 2.0f, kTolerance);
  EXPECT_NEAR(through_reference.y, offset.y * 2.0f, kTolerance);
}

class QexUserGestureTest : public ::testing::Test {
 protected:
  void SetUp() override { VyrTimeScaled::absolute_game_time = 100.0f; }
  void TearDown() override { VyrTimeScaled::absolute_game_time = 0.0f; }
};

TEST_F(QexUserGestureTest, TapsStayWithinTwentyUnitsHoweverLong) {
  QexUserGesture still(-1, nullptr, {50, 50});
  EXPECT_TRUE(still.IsTap());

  QexUserGesture wobble(-1, nullptr, {50, 50});
  // Distance counts from the first point, not from the previous one: {64, 64} to {36, 36} is a
  // squared distance of 1568, yet this is still a tap.
  for (const VyrVector2 point : {VyrVector2(60, 60), VyrVector2(64, 64), VyrVector2(36, 36)}) {
    VyrTimeScaled::absolute_game_time += 0.9f;
    wobble.AddPoint(point);
  }
  EXPECT_TRUE(wobble.IsTap());  // 14 * 14 * 2 = 392 is within 400
  EXPECT_TRUE(wobble.End());    // 2.7 s

  QexUserGesture stroke(-1, nullptr, {50, 50});
  stroke.AddPoint({65, 65});  // 450 is beyond 400
  // Coming back to within 1 unit of the start doesn't turn a stroke into a tap again.
  stroke.AddPoint({50, 51});
  EXPECT_FALSE(stroke.IsTap());
}

TEST_F(QexUserGestureTest, AfterThreeSecondsThePathStopsGrowing) {
  const int touch = 0;
  QexUserGesture gesture(-1, &touch, {0, 0});
  EXPECT_EQ(gesture.GetTouchId(), &touch);
  EXPECT_FLOAT_EQ(gesture.GetStartTime(), 100.0f);
  // Until End is called the duration reads -1.
  EXPECT_FLOAT_EQ(gesture.GetDuration(), -1.0f);
  VyrTimeScaled::absolute_game_time = 102.0f;
  gesture.AddPoint({100, 0});
  VyrTimeScaled::absolute_game_time = 103.5f;
  // At 3.5 s the path no longer gains points; a new one replaces the last. {100, 0} becomes {200,
  // 0} and then {300, 0}, so the path still ends where the finger is.
  gesture.AddPoint({200, 0});
  gesture.AddPoint({300, 0});
  ExpectPoints(gesture, {{0, 0}, {300, 0}});
  EXPECT_EQ(gesture.GetNumPointTimes(), 2);
  EXPECT_FALSE(gesture.End());
  EXPECT_FLOAT_EQ(gesture.GetDuration(), 3.5f);
  VyrTimeScaled::absolute_game_time = 200.0f;
  EXPECT_FALSE(gesture.End());  // the duration is fixed once
  EXPECT_FLOAT_EQ(gesture.GetDuration(), 3.5f);

  QexUserGesture quick(-1, &touch, {0, 0});
  VyrTimeScaled::absolute_game_time = 202.9f;
  // 2.9 s after its start at 200, so End accepts it.
  quick.AddPoint({100, 0});
  EXPECT_TRUE(quick.End());
  VyrTimeScaled::absolute_game_time = 210.0f;
  quick.AddPoint({200, 0});  // within the fixed duration: the path still grows
  EXPECT_EQ(quick.GetNumPoints(), 3);
}

}  // namespace
