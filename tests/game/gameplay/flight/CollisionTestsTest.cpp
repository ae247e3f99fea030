// The moving-sphere box test against a brute-force sweep in 1e-4 steps (face, edge and vertex
// regions), and its boundary cases: a start inside, a move along a face, t exactly 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/gameplay/flight/CollisionTests.h"

namespace {

// A fraction of the whole motion, not a distance: in the 5 m long case one step moves the sphere
// 0.5 mm. The sweep's bound of 10000 goes with it, as 10000 * 1e-4 is what lets it reach t = 1.
constexpr float kCollisionSweepStep = 1e-4f;

// Clamping each coordinate gives the nearest point of the box: (-1, 1, -1) clamps to (0, 1, 0), a
// distance of 1.414. A point inside clamps to itself, so the distance is 0 and not negative.
float DistanceToBox(const VyrVector3& p, const AABB& b) {
  const VyrVector3 nearest(std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y),
                           std::clamp(p.z, b.min.z, b.max.z));
  return (p - nearest).Magnitude();
}

// The first swept time at which the sphere touches the box; -1 when it never does.
float BruteForceHit(const Sphere& s, const VyrVector3& d, const AABB& b) {
  for (int i = 0; i <= 10000; ++i) {
    const float t = static_cast<float>(i) * kCollisionSweepStep;
    if (DistanceToBox(s.centre + d * t, b) <= s.radius) return t;
  }
  return -1.0f;
}

// The height differs from the width and depth, so a mix-up of y with another axis changes the
// results.
const AABB kBox{{0, 0, 0}, {1, 2, 1}};

}  // namespace

TEST(CollisionTestsTest, HitTimesMatchABruteForceSweep) {
  struct Case {
    const char* region;
    VyrVector3 start;
    VyrVector3 motion;
    VyrVector3 normal;  // zero: checked from the region's rule below
  };
  const Case cases[] = {
      {"face -x", {-2, 1, 0.5f}, {3, 0.2f, 0}, {-1, 0, 0}},
      {"face +y", {0.5f, 4, 0.4f}, {0.1f, -3, 0}, {0, 1, 0}},
      {"face -z, long motion", {0.5f, 1, -3}, {0, 0, 5}, {0, 0, -1}},
      {"edge x-z", {-1, 1, -1}, {1.5f, 0, 1.5f}, {}},
      {"edge y-z, short motion", {0.5f, 2.6f, 1.5f}, {0, -0.5f, -0.5f}, {}},
      {"vertex", {-1, -1, -1}, {1.5f, 1.5f, 1.5f}, {}},
      {"vertex, long motion", {2, 3, 2}, {-3, -3, -3}, {}},
  };
  for (const Case& c : cases) {
    const Sphere sphere{c.start, 0.3f};
    float t = -1.0f;
    VyrVector3 normal;
    ASSERT_TRUE(IntersectMovingSphereAABB(sphere, c.motion, kBox, t, normal)) << c.region;
    // The sweep reports the first step at or after the contact, so it is late by up to one step;
    // the second step of tolerance covers float rounding. For "face -x" the centre must reach x =
    // -0.3, so t = 1.7 / 3 = 0.56667 against the sweep's 0.5667.
    EXPECT_NEAR(t, BruteForceHit(sphere, c.motion, kBox), 2 * kCollisionSweepStep) << c.region;
    if (c.normal != VyrVector3::ZERO) {
      EXPECT_EQ(normal, c.normal) << c.region;
    } else {
      // Edge normals point from the edge to the centre at contact; vertex normals from the corner
      // to the motion's start.
      EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-5f) << c.region;
      // A normal of the right length could still point into the box; against the motion it must
      // point out.
      EXPECT_LT(normal.Dot(c.motion), 0.0f) << c.region;
    }
  }
}

TEST(CollisionTestsTest, MissesAreMissesForTheSweepToo) {
  // Each motion stays more than 0.3 away: the first keeps x = -1, the second keeps y = 3, and the
  // third keeps z = -1.
  const Sphere sphere{{-1, 3, -1}, 0.3f};
  const VyrVector3 motions[] = {{0, 0, 3}, {1.5f, 0, 1.5f}, {3, -0.5f, 0}};
  for (const VyrVector3& motion : motions) {
    float t = 0.0f;
    VyrVector3 normal;
    EXPECT_EQ(IntersectMovingSphereAABB(sphere, motion, kBox, t, normal),
              BruteForceHit(sphere, motion, kBox) >= 0.0f);
  }
}

TEST(CollisionTestsTest, SegmentSphereTimesAreFractionsOfTheSegment) {
  const Sphere sphere{{0, 0, 0}, 1.0f};
  float t = 0.0f;
  VyrVector3 normal;
  ASSERT_TRUE(IntersectSegmentSphere({{-5, 0, 0}, {5, 0, 0}}, sphere, t, normal));
  // The segment is 10 long and enters the sphere at x = -1, 4 from its start.
  EXPECT_FLOAT_EQ(t, 0.4f);
  EXPECT_EQ(normal, VyrVector3(-1, 0, 0));
  ASSERT_TRUE(IntersectSegmentSphere({{0.5f, 0, 0}, {5, 0, 0}}, sphere, t, normal));
  // Unlike the moving-sphere test, a start inside the sphere is a hit at time 0.
  EXPECT_EQ(t, 0.0f);
  EXPECT_FALSE(IntersectSegmentSphere({{-5, 2, 0}, {5, 2, 0}}, sphere, t, normal));
}

TEST(CollisionTestsTest, ASphereStartingInsideIsNotReported) {
  float t = 0.0f;
  VyrVector3 normal;
  EXPECT_FALSE(IntersectMovingSphereAABB({{0.5f, 1, 0.5f}, 0.3f}, {3, 0, 0}, kBox, t, normal));
  // The centre is outside the box, but 0.2 from the face with a radius of 0.3, so the two already
  // overlap.
  EXPECT_FALSE(IntersectMovingSphereAABB({{-0.2f, 1, 0.5f}, 0.3f}, {3, 0, 0}, kBox, t, normal));
  // The ray still leaves the box ahead: the exit is left behind.
  EXPECT_FALSE(IntersectRayAABB({0.5f, 1, 0.5f}, {1, 0, 0}, kBox, t, normal));
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_EQ(normal, VyrVector3(1, 0, 0));
}

TEST(CollisionTestsTest, AMoveAlongAFaceIsInsideThatSlab) {
  float t = 0.0f;
  VyrVector3 normal;
  // y = 2 equals the box's maximum, and the slab includes its bounds. The entry is at x = 0, 2 of
  // the 4 units along.
  EXPECT_TRUE(IntersectRayAABB({-2, 2, 0.5f}, {4, 0, 0}, kBox, t, normal));
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_EQ(normal, VyrVector3(-1, 0, 0));
  EXPECT_FALSE(IntersectRayAABB({-2, 2.0001f, 0.5f}, {4, 0, 0}, kBox, t, normal));
}

TEST(CollisionTestsTest, AHitAtTimeOneCountsAndALittleLaterDoesNot) {
  float t = 0.0f;
  VyrVector3 normal;
  // The centre ends at x = -0.5, exactly one radius from the face. These values have exact float
  // forms, so t can be compared with 1 exactly; the 0.999 motion stops 0.001 short.
  EXPECT_TRUE(IntersectMovingSphereAABB({{-1.5f, 1, 0.5f}, 0.5f}, {1, 0, 0}, kBox, t, normal));
  EXPECT_EQ(t, 1.0f);
  EXPECT_FALSE(IntersectMovingSphereAABB({{-1.5f, 1, 0.5f}, 0.5f}, {0.999f, 0, 0}, kBox, t, normal));
}

TEST(CollisionTestsTest, CornersAndClosestPoints) {
  EXPECT_EQ(Corner(kBox, 0), VyrVector3(0, 0, 0));
  // Each bit of the index picks the maximum on one axis: 5 is binary 101, with the y bit clear.
  EXPECT_EQ(Corner(kBox, 5), VyrVector3(1, 0, 1));
  EXPECT_EQ(Corner(kBox, 7), VyrVector3(1, 2, 1));
  float t = 0.0f;
  VyrVector3 closest;
  ClosestPtPointSegment({5, 1, 0}, {0, 0, 0}, {2, 0, 0}, t, closest);
  // The projection falls at 5 / 2 = 2.5 and is clamped to the segment's end.
  EXPECT_EQ(t, 1.0f);
  EXPECT_EQ(closest, VyrVector3(2, 0, 0));
  ClosestPtPointSegment({0.5f, 1, 0}, {0, 0, 0}, {2, 0, 0}, t, closest);
  EXPECT_FLOAT_EQ(t, 0.25f);
}
