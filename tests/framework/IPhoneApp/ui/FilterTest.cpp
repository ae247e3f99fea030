// The low-pass filter and the filtered transform: rest, the step response of the Bessel channel,
// history handling, the three-axis vector, the quaternion's fixed step, and the transform's snap
// and matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/IPhoneApp/filters/FilteredQuaternion.h"
#include "framework/IPhoneApp/filters/FilteredTransform.h"
#include "framework/IPhoneApp/filters/FilteredVector.h"
#include "framework/IPhoneApp/filters/LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner.h"

namespace {

using Bessel = LowPassFilter_Bessel_2poles_60Hz_Input_1Hz_Corner;

TEST(LowPassFilter, RestsWhereItIsSet) {
  Bessel filter;
  filter.Set(5.0f);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(filter.Calc(5.0f), 5.0f, 1e-4f);
}

TEST(LowPassFilter, StepResponseSettlesInAboutASecondWithASlightOvershoot) {
  Bessel filter;
  filter.Set(0.0f);
  float output = filter.Calc(1.0f);
  EXPECT_NEAR(output, 1.0f / 252.00177f, 1e-7f);
  float peak = output;
  for (int step = 2; step <= 120; ++step) {
    output = filter.Calc(1.0f);
    peak = std::max(peak, output);
    if (step == 30) {
      EXPECT_NEAR(output, 0.96f, 0.01f);
    } else if (step == 90) {
      EXPECT_NEAR(output, 1.0f, 5e-4f);
    }
  }
  EXPECT_NEAR(peak, 1.0044f, 5e-4f);
}

TEST(LowPassFilter, PrecalcFeedsTheInputHistoryOnly) {
  Bessel primed;
  primed.Set(0.0f);
  primed.Precalc(1.0f);
  EXPECT_FLOAT_EQ(primed.Output(), 0.0f);
  // The primed input counts in the next step: x = (0, 1, 1)/gain instead of (0, 0, 1)/gain.
  EXPECT_NEAR(primed.Calc(1.0f), 3.0f / Bessel::kGain, 1e-7f);
}

TEST(FilteredVector, FiltersEachAxisOnItsOwn) {
  FilteredVector vector;
  vector.Set({1, 2, 3});
  const VyrVector3 rest = vector.Calc({1, 2, 3});
  EXPECT_NEAR(rest.x, 1, 1e-5f);
  EXPECT_NEAR(rest.y, 2, 1e-5f);
  EXPECT_NEAR(rest.z, 3, 1e-5f);
  Bessel reference;
  reference.Set(2.0f);
  const VyrVector3 moved = vector.Calc({1, 12, 3});
  EXPECT_NEAR(moved.x, 1, 1e-5f);
  EXPECT_FLOAT_EQ(moved.y, reference.Calc(12.0f));
  EXPECT_NEAR(moved.z, 3, 1e-5f);
}

// The angle of the rotation taking `a` to `b`.
float AngleBetween(const VyrQuaternion& a, const VyrQuaternion& b) {
  const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) / (a.Norm() * b.Norm());
  return 2.0f * std::acos(std::min(dot, 1.0f));
}

TEST(FilteredQuaternion, ClosesOnePointSixPercentOfTheAnglePerCall) {
  FilteredQuaternion filter;
  VyrQuaternion target;
  target.FromAngleAxis(2.0f, VyrVector3(0, 0, 1));
  float remaining = AngleBetween(filter.Current(), target);
  for (int i = 0; i < 50; ++i) {
    filter.Calc(target);
    const float now = AngleBetween(filter.Current(), target);
    EXPECT_NEAR(now / remaining, 1.0f - FilteredQuaternion::kStep, 1e-3f) << i;
    remaining = now;
  }
}

TEST(FilteredTransform, GlidesAndSnapsOntoItsTargetPosition) {
  FilteredTransform transform;
  transform.SetTargetPosition({10, 0, 0});
  int ticks = 0;
  while (transform.GetPosition().x != 10.0f && ticks < 600) {
    transform.Tick(1.0f / 60.0f);
    ++ticks;
    const float distance = transform.DistanceFromTarget().Magnitude();
    // Snapped exactly, or still at least the snap distance away.
    EXPECT_TRUE(distance == 0.0f || distance >= FilteredTransform::kSnapDistance) << distance;
  }
  EXPECT_GT(ticks, 30);
  EXPECT_LT(ticks, 600);
  EXPECT_EQ(transform.DistanceFromTarget().Magnitude(), 0.0f);
  // The snap rests the filter: the position stays put.
  transform.Tick(1.0f / 60.0f);
  EXPECT_EQ(transform.GetPosition().x, 10.0f);
}

TEST(FilteredTransform, MatrixCarriesRotationPositionAndTheScaleColumn) {
  FilteredTransform transform;
  VyrQuaternion quarter;
  quarter.FromAngleAxis(1.5707963f, VyrVector3(0, 0, 1));
  transform.SetRotation(quarter);
  transform.SetPosition({1, 2, 3});
  VyrMatrix matrix = transform.GetTransform();
  // No scale set: a rigid transform.
  const VyrVector3 moved = matrix.TransformPos(VyrVector3(1, 0, 0));
  EXPECT_NEAR(moved.x, 1, 1e-5f);
  EXPECT_NEAR(moved.y, 3, 1e-5f);
  EXPECT_NEAR(moved.z, 3, 1e-5f);
  transform.SetScale({4, 5, 6});
  matrix = transform.GetTransform();
  EXPECT_FLOAT_EQ(matrix.m[3], 4);
  EXPECT_FLOAT_EQ(matrix.m[7], 5);
  EXPECT_FLOAT_EQ(matrix.m[11], 6);
  EXPECT_FLOAT_EQ(matrix.m[15], 1);
}

}  // namespace
