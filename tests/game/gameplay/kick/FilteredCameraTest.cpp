// The filtered camera: a fresh camera at rest with a 90 degree view, then a new target that the
// position and the field of view follow through their filters, frame by frame.
#include <gtest/gtest.h>

#include "game/gameplay/world/FilteredCamera.h"

namespace {

TEST(FilteredCameraTest, AFreshCameraRestsWithANinetyDegreeView) {
  FilteredCamera camera;
  EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 90.0f);
  // The filter's design gain passes a constant input within a few millionths.
  for (int frame = 0; frame < 30; ++frame) camera.Tick(1.0f / 60.0f);
  EXPECT_NEAR(camera.GetFieldOfView(), 90.0f, 0.001f);
  EXPECT_EQ(camera.DistanceFromTarget(), VyrVector3::ZERO);
}

TEST(FilteredCameraTest, PositionAndFieldOfViewGlideToANewTarget) {
  FilteredCamera camera;
  const VyrVector3 target(4.0f, 0.5f, 14.0f);
  camera.GetTransform().SetTargetPosition(target);
  camera.SetTargetFieldOfView(60.0f);
  EXPECT_EQ(camera.DistanceFromTarget(), target);

  camera.Tick(1.0f / 60.0f);
  // One frame moves only a little of the way: the filters glide, they do not jump.
  EXPECT_GT(camera.DistanceFromTarget().Magnitude(), 0.95f * target.Magnitude());
  EXPECT_GT(camera.GetFieldOfView(), 89.0f);

  float previous = camera.DistanceFromTarget().Magnitude();
  for (int frame = 1; frame < 30; ++frame) {
    camera.Tick(1.0f / 60.0f);
    EXPECT_LT(camera.DistanceFromTarget().Magnitude(), previous) << frame;
    previous = camera.DistanceFromTarget().Magnitude();
  }
  for (int frame = 30; frame < 180; ++frame) camera.Tick(1.0f / 60.0f);
  EXPECT_LT(camera.DistanceFromTarget().Magnitude(), 0.01f);
  EXPECT_NEAR(camera.GetFieldOfView(), 60.0f, 0.05f);
}

TEST(FilteredCameraTest, SettingTheFieldOfViewJumpsAndStays) {
  FilteredCamera camera;
  camera.SetFieldOfView(45.0f);
  EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 45.0f);
  for (int frame = 0; frame < 10; ++frame) camera.Tick(1.0f / 60.0f);
  EXPECT_NEAR(camera.GetFieldOfView(), 45.0f, 0.001f);
  EXPECT_FLOAT_EQ(camera.GetTargetFieldOfView(), 45.0f);
}

}  // namespace
