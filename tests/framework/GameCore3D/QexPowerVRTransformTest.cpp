// A model's placement: dirty only on a real change, Euler angles composed as (qy × qz) × qx, and
// the world matrix with and without a scale centre.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/GameCore3D/models/QexPowerVRTransform.h"

namespace {

constexpr float kQuarterTurn = static_cast<float>(M_PI) / 2.0f;

TEST(QexPowerVRTransform, DirtyOnlyWhenAValueChanges) {
  QexPowerVRTransform transform;
  EXPECT_FALSE(transform.IsDirty());
  transform.SetTranslation({0, 0, 0});
  transform.SetScale({1, 1, 1});
  transform.SetRotation(VyrQuaternion());
  EXPECT_FALSE(transform.IsDirty());
  transform.SetTranslation({1, 2, 3});
  EXPECT_TRUE(transform.IsDirty());
  transform.UpdateTransform();
  EXPECT_FALSE(transform.IsDirty());
  transform.SetTranslation({1, 2, 3.0000001f});  // within the relative tolerance
  transform.SetRotation(VyrVector3(0, 0, 0));
  EXPECT_FALSE(transform.IsDirty());
  transform.SetRotation(VyrQuaternion(0, 0, 0, -1));  // the same rotation
  EXPECT_FALSE(transform.IsDirty());
  transform.SetScale({2, 2, 2});
  EXPECT_TRUE(transform.IsDirty());
}

TEST(QexPowerVRTransform, EulerAnglesComposeYThenZThenX) {
  QexPowerVRTransform transform;
  const VyrVector3 euler(0.3f, -1.1f, 0.7f);
  transform.SetRotation(euler);
  VyrQuaternion qx, qy, qz;
  qx.FromAngleAxis(euler.x, {1, 0, 0});
  qy.FromAngleAxis(euler.y, {0, 1, 0});
  qz.FromAngleAxis(euler.z, {0, 0, 1});
  const VyrQuaternion expected = (qy * qz) * qx;
  EXPECT_TRUE(transform.GetRotation() == expected);
  EXPECT_FALSE(transform.GetRotation() == qx * (qy * qz));
}

TEST(QexPowerVRTransform, WorldIsRotationThenScaleThenTranslation) {
  QexPowerVRTransform transform;
  transform.SetRotation(VyrVector3(0, 0, kQuarterTurn));
  transform.SetScale({2, 2, 2});
  transform.SetTranslation({10, 0, 0});
  transform.UpdateTransform();
  // (1, 0, 0) turns a quarter about z to (0, 1, 0), doubles, then moves by 10 along x.
  const PVRTMat4& world = transform.GetWorld();
  EXPECT_NEAR(world.f[0] + world.f[12], 10.0f, 1e-5f);
  EXPECT_NEAR(world.f[1] + world.f[13], 2.0f, 1e-5f);
  EXPECT_NEAR(world.f[12], 10.0f, 1e-5f);
}

TEST(QexPowerVRTransform, ScaleCentreStaysInPlace) {
  QexPowerVRTransform transform;
  transform.SetScale({3, 3, 3});
  transform.SetScaleCentre({1, 2, 0});
  transform.UpdateTransform();
  const PVRTMat4& world = transform.GetWorld();
  // The centre maps to itself: c × 3 + (c − 3c) = c.
  EXPECT_NEAR(1 * world.f[0] + world.f[12], 1.0f, 1e-5f);
  EXPECT_NEAR(2 * world.f[5] + world.f[13], 2.0f, 1e-5f);
  EXPECT_NEAR(world.f[12], -2.0f, 1e-5f);

  QexPowerVRTransform plain;
  plain.SetScale({3, 3, 3});
  plain.UpdateTransform();
  EXPECT_EQ(plain.GetWorld().f[12], 0.0f);
  EXPECT_EQ(plain.GetWorld().f[0], 3.0f);
}

}  // namespace
