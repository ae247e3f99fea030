// CollisionTests: the geometric intersection tests the goal frame uses to find when the ball, a
// sphere moving along a segment, first touches a post or the bar (axis-aligned boxes): moving
// sphere against box, ray against box, segment against sphere and against capsule, the closest
// point of a segment and a box's corners. Every test also returns the contact normal.
//
// Time t is the fraction along the segment or motion: 0 at its start, 1 at its end. A start inside
// a (grown) box is never reported as a hit. The sphere test's normal points from the sphere's centre
// to the segment's start, not to the hit point.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

struct AABB {
  VyrVector3 min;
  VyrVector3 max;
};

struct Segment {
  VyrVector3 a;
  VyrVector3 b;
};

struct Sphere {
  VyrVector3 centre;
  float radius = 0.0f;
};

// Sphere `s` moving by `d` against box `b`: true with the first contact's t (0..1) and normal.
bool IntersectMovingSphereAABB(const Sphere& s, const VyrVector3& d, const AABB& b, float& t,
                               VyrVector3& normal);
// The slab test of the ray p + t d against `a`: true with the entry t (> 0) and its face's outward
// normal. A start inside reports no hit; when the ray still leaves the box ahead, the exit t and the
// exit face's normal are left in `tmin` and `normal`.
bool IntersectRayAABB(const VyrVector3& p, const VyrVector3& d, const AABB& a, float& tmin,
                      VyrVector3& normal);
// The segment against a sphere: the first contact t, raised to 0 for a start inside.
bool IntersectSegmentSphere(const Segment& segment, const Sphere& sphere, float& t, VyrVector3& normal);
// The segment against the capsule of radius r around the axis p to q.
bool IntersectSegmentCapsule(const Segment& segment, const VyrVector3& p, const VyrVector3& q, float r,
                             float& t, VyrVector3& normal);
// The point d of the segment a to b closest to c, at fraction t (clamped to 0..1).
void ClosestPtPointSegment(const VyrVector3& c, const VyrVector3& a, const VyrVector3& b, float& t,
                           VyrVector3& d);
// For each axis (x bit 0, y bit 1, z bit 2) the max coordinate when the bit of n is set, else the min.
VyrVector3 Corner(const AABB& b, int n);
