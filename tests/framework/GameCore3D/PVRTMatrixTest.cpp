// The matrix and quaternion routines against results worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/GameCore3D/math/PVRTMat4.h"
#include "framework/GameCore3D/math/PVRTMatrix.h"

namespace {

void ExpectMatrixNear(const PVRTMATRIXf& actual, const std::vector<float>& expected) {
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(actual.f[i], expected[static_cast<std::size_t>(i)], 1e-5f) << "element " << i;
}

TEST(PVRTMatrix, AffineInverseOfScaleThenTranslation) {
  PVRTMATRIXf scale, translation, matrix, inverse;
  PVRTMatrixScalingF(scale, 2.0f, 4.0f, 8.0f);
  PVRTMatrixTranslationF(translation, 1.0f, 2.0f, 3.0f);
  PVRTMatrixMultiplyF(matrix, scale, translation);
  PVRTMatrixInverseF(inverse, matrix);
  // T(−t) × S(1/s): the translation is scaled by the inverse scale.
  ExpectMatrixNear(inverse, {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1});
  PVRTMatrixMultiplyF(matrix, matrix, inverse);  // the result may alias an operand
  ExpectMatrixNear(matrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(PVRTMatrix, AffineInverseOfRotation) {
  PVRTMATRIXf rotation, inverse;
  const float half = std::sqrt(0.5f);
  PVRTMatrixRotationQuaternionF(rotation, {0.0f, 0.0f, half, half});  // a quarter turn about z
  rotation.f[12] = 3.0f;
  PVRTMatrixInverseF(inverse, rotation);
  ExpectMatrixNear(inverse, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, -3, 0, 1});
}

TEST(PVRTMatrix, SingularMatrixLeavesTheOutputUnchanged) {
  PVRTMATRIXf singular;
  PVRTMatrixScalingF(singular, 1.0f, 0.0f, 1.0f);
  PVRTMATRIXf out;
  for (float& value : out.f) value = 42.0f;
  PVRTMatrixInverseF(out, singular);
  for (float value : out.f) EXPECT_EQ(value, 42.0f);
  // Negligible against its terms: rows nearly parallel.
  PVRTMATRIXf nearly{{1, 2, 3, 0, 2, 4, 6, 0, 1, 1, 1, 0, 0, 0, 0, 1}};
  PVRTMatrixInverseF(out, nearly);
  for (float value : out.f) EXPECT_EQ(value, 42.0f);
}

TEST(PVRTMatrix, QuaternionRotationMatrixInFileConvention) {
  PVRTMATRIXf rotation;
  const float half = std::sqrt(0.5f);
  PVRTMatrixRotationQuaternionF(rotation, {0.0f, 0.0f, half, half});
  ExpectMatrixNear(rotation, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(PVRTMatrix, SlerpEdgeCases) {
  const float half = std::sqrt(0.5f);
  const PVRTQUATERNIONf identity{0, 0, 0, 1};
  const PVRTQUATERNIONf quarter{0, 0, half, half};
  PVRTQUATERNIONf out;
  // Halfway between no turn and a quarter turn is an eighth turn.
  PVRTMatrixQuaternionSlerpF(out, identity, quarter, 0.5f);
  EXPECT_NEAR(out.z, std::sin(static_cast<float>(M_PI) / 8.0f), 1e-6f);
  EXPECT_NEAR(out.w, std::cos(static_cast<float>(M_PI) / 8.0f), 1e-6f);
  // Outside [0, 1]: the identity.
  for (float t : {-0.1f, 1.5f, NAN}) {
    PVRTMatrixQuaternionSlerpF(out, quarter, quarter, t);
    EXPECT_EQ(out.w, 1.0f);
    EXPECT_EQ(out.z, 0.0f);
  }
  // The same rotation written negated: the shorter arc is no arc, and the first comes back.
  PVRTMatrixQuaternionSlerpF(out, quarter, {-0.0f, -0.0f, -half, -half}, 0.7f);
  EXPECT_EQ(std::memcmp(&out, &quarter, sizeof(out)), 0);
  // A negative dot product negates the second: halfway from a quarter turn to an eighth turn
  // written negated is three sixteenths of a turn, not the long way round.
  const float eighth_half_angle = static_cast<float>(M_PI) / 8.0f;
  PVRTMatrixQuaternionSlerpF(out, quarter, {0, 0, -std::sin(eighth_half_angle), -std::cos(eighth_half_angle)},
                             0.5f);
  EXPECT_NEAR(out.z, std::sin(3.0f * static_cast<float>(M_PI) / 16.0f), 1e-5f);
  EXPECT_NEAR(out.w, std::cos(3.0f * static_cast<float>(M_PI) / 16.0f), 1e-5f);
}

TEST(PVRTMatrix, NormalizeAndLerp) {
  PVRTQUATERNIONf q{0, 3, 0, 4};
  PVRTMatrixQuaternionNormalizeF(q);
  EXPECT_FLOAT_EQ(q.y, 0.6f);
  EXPECT_FLOAT_EQ(q.w, 0.8f);
  PVRTQUATERNIONf zero{0, 0, 0, 0};
  PVRTMatrixQuaternionNormalizeF(zero);
  EXPECT_EQ(zero.w, 1.0f);
  PVRTVECTOR3f out;
  PVRTMatrixVec3LerpF(out, {0, 2, 4}, {4, 2, 0}, 0.25f);
  EXPECT_FLOAT_EQ(out.x, 1.0f);
  EXPECT_FLOAT_EQ(out.z, 3.0f);
}

TEST(PVRTMat4, LookAtAndPerspectiveRightHanded) {
  const PVRTMat4 view = PVRTMat4::LookAtRH({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
  ExpectMatrixNear(view, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1});
  // Looking down +x from the origin: world +x is the camera's −z.
  const PVRTMat4 side = PVRTMat4::LookAtRH({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_NEAR(side.f[2], -1.0f, 1e-6f);
  EXPECT_NEAR(side.f[8], 1.0f, 1e-6f);

  const PVRTMat4 projection = PVRTMat4::PerspectiveFovRH(static_cast<float>(M_PI) / 2.0f, 0.5f, 1.0f, 3.0f);
  // A point on the near plane maps to depth −1, one on the far plane to +1 (after division by w).
  const auto depth = [&](float z) {
    return (z * projection.f[10] + projection.f[14]) / (z * projection.f[11]);
  };
  EXPECT_NEAR(depth(-1.0f), -1.0f, 1e-6f);
  EXPECT_NEAR(depth(-3.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(projection.f[5], 1.0f, 1e-6f);  // 1 / tan(45°)
  EXPECT_NEAR(projection.f[0], 2.0f, 1e-6f);  // over the aspect ratio
}

TEST(PVRTMat4, PostTranslateAppendsTheTranslation) {
  PVRTMat4 matrix;
  PVRTMatrixScalingF(matrix, 2.0f, 2.0f, 2.0f);
  matrix.postTranslate({1, 2, 3});
  ExpectMatrixNear(matrix, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
}

}  // namespace
