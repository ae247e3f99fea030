// CollisionTests: the slab test, the moving sphere's face, edge and vertex regions, and the
// segment against sphere and capsule.
#include "game/gameplay/flight/CollisionTests.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Finds first contacts in layers. The moving sphere becomes a ray against a box grown by the
// radius; where that contact lies beside an edge or corner, the capsule test around the box's
// edges decides instead, and it hands its round ends to the sphere test. Use the outputs only
// after a true result, because some failing paths have already written to them.
constexpr float kLargest = std::numeric_limits<float>::max();
// Compared with the squared lengths of axis and segment times the squared sine of their angle, so
// very short segments also count as parallel.
constexpr float kParallelThreshold = 0.001f;

float Axis(const VyrVector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

VyrVector3 UnitAxis(int axis, float sign) {
  return {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
}

}  // namespace

VyrVector3 Corner(const AABB& b, int n) {
  return {(n & 1) != 0 ? b.max.x : b.min.x, (n & 2) != 0 ? b.max.y : b.min.y,
          (n & 4) != 0 ? b.max.z : b.min.z};
}

void ClosestPtPointSegment(const VyrVector3& c, const VyrVector3& a, const VyrVector3& b, float& t,
                           VyrVector3& d) {
  const VyrVector3 ab = b - a;
  const float length_squared = ab.Dot(ab);
  // A segment of no length gives t = 0 and the point a, without dividing by zero.
  t = length_squared > 0.0f ? (c - a).Dot(ab) / length_squared : 0.0f;
  if (t < 0.0f) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  d = a + ab * t;
}

bool IntersectRayAABB(const VyrVector3& p, const VyrVector3& d, const AABB& a, float& tmin,
                      VyrVector3& normal) {
  tmin = -kLargest;
  float tmax = kLargest;
  VyrVector3 entering;
  VyrVector3 leaving;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = Axis(p, axis);
    const float low = Axis(a.min, axis);
    const float high = Axis(a.max, axis);
    const float direction = Axis(d, axis);
    // Motion that never changes this coordinate can't reach either plane: it stays between them or
    // misses the box. Skipping the axis also avoids a division by zero.
    if (direction == 0.0f) {
      if (start < low || start > high) return false;
      continue;
    }
    float t1 = (low - start) / direction;
    float t2 = (high - start) / direction;
    VyrVector3 n1 = UnitAxis(axis, -1.0f);
    VyrVector3 n2 = UnitAxis(axis, 1.0f);
    // Moving towards lower coordinates meets the high plane first. The normals swap along with the
    // times so that n1 stays the entry face's.
    if (t1 > t2) {
      std::swap(t1, t2);
      std::swap(n1, n2);
    }
    // The ray is inside the box from the latest entry to the earliest exit. Entries at 0.2 and 0.5
    // with exits at 0.9 and 0.7 leave 0.5 to 0.7, and the normal comes from the axis entered at
    // 0.5.
    if (t1 > tmin) {
      tmin = t1;
      entering = n1;
    }
    if (t2 < tmax) {
      tmax = t2;
      leaving = n2;
    }
    if (tmin > tmax) return false;
  }
  // Equality gets through the loop, so a ray that only grazes an edge or corner is turned down
  // here.
  if (tmin >= tmax) return false;
  if (tmin > 0.0f) {
    normal = entering;
    return true;
  }
  if (tmax > 0.0f) {
    normal = leaving;
    tmin = tmax;
  }
  return false;
}

bool IntersectSegmentSphere(const Segment& segment, const Sphere& sphere, float& t, VyrVector3& normal) {
  const VyrVector3 m = segment.a - sphere.centre;
  const VyrVector3 d = segment.b - segment.a;
  const float b = m.Dot(d);
  const float k = m.Dot(m) - sphere.radius * sphere.radius;
  // The start is outside and the motion leads away from the centre.
  if (k > 0.0f && b > 0.0f) return false;
  // Times are fractions of the segment, so the quadratic keeps d's length.
  const float a = d.Dot(d);
  if (a == 0.0f) {
    if (k > 0.0f) return false;
    t = 0.0f;
  } else {
    const float discriminant = b * b - a * k;
    if (discriminant < 0.0f) return false;
    t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0.0f) t = 0.0f;
  }
  normal = m.Unit();
  return true;
}

bool IntersectSegmentCapsule(const Segment& segment, const VyrVector3& p, const VyrVector3& q, float r,
                             float& t, VyrVector3& normal) {
  const VyrVector3 d = q - p;
  const VyrVector3 m = segment.a - p;
  const VyrVector3 n = segment.b - segment.a;
  const float md = m.Dot(d);
  const float nd = n.Dot(d);
  const float dd = d.Dot(d);
  const Sphere p_cap{p, r};
  const Sphere q_cap{q, r};
  // md and md + nd place the segment's two ends along the axis, scaled so that p is 0 and q is dd.
  // With both ends beyond the same end of the axis, only that end's sphere can be hit.
  if (md < 0.0f && md + nd < 0.0f) return IntersectSegmentSphere(segment, p_cap, t, normal);
  if (md > dd && md + nd > dd) return IntersectSegmentSphere(segment, q_cap, t, normal);
  const float nn = n.Dot(n);
  const float mn = m.Dot(n);
  const float a = dd * nn - nd * nd;
  const float k = m.Dot(m) - r * r;
  // This is dd times the start's squared distance from the axis line less r squared, so it is
  // positive outside the endless cylinder.
  const float c = dd * k - md * md;
  if (std::fabs(a) < kParallelThreshold) {
    if (c > 0.0f) return false;
    if (md < 0.0f) {
      IntersectSegmentSphere(segment, p_cap, t, normal);
    } else if (md > dd) {
      IntersectSegmentSphere(segment, q_cap, t, normal);
    } else {
      t = 0.0f;
    }
    return true;
  }
  const float b = dd * mn - nd * md;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return false;
  t = (-b - std::sqrt(discriminant)) / a;
  // The cylinder was met beyond an end of the axis, where the capsule is round, so that end's
  // sphere decides. This comes before the range check on t because the sphere gives its own time.
  if (md + t * nd < 0.0f) return IntersectSegmentSphere(segment, p_cap, t, normal);
  if (md + t * nd > dd) return IntersectSegmentSphere(segment, q_cap, t, normal);
  if (t < 0.0f || t > 1.0f) return false;
  const VyrVector3 hit = segment.a + n * t;
  float along = 0.0f;
  VyrVector3 on_axis;
  ClosestPtPointSegment(hit, p, q, along, on_axis);
  normal = (hit - on_axis).Unit();
  return true;
}

bool IntersectMovingSphereAABB(const Sphere& s, const VyrVector3& d, const AABB& b, float& t,
                               VyrVector3& normal) {
  const VyrVector3 grow(s.radius, s.radius, s.radius);
  const AABB grown{b.min - grow, b.max + grow};
  if (!IntersectRayAABB(s.centre, d, grown, t, normal) || t > 1.0f) return false;
  const VyrVector3 contact = s.centre + d * t;
  // The bits match Corner's: x 1, y 2, z 4. They record on which axes the contact lies outside the
  // original box.
  int below = 0;
  int above = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (Axis(contact, axis) < Axis(b.min, axis)) below |= 1 << axis;
    if (Axis(contact, axis) > Axis(b.max, axis)) above |= 1 << axis;
  }
  // An axis can't be both below and above, so the sum is the union of the bits. Up to one bit
  // means a flat face, where the grown box is exact; two mean an edge and three a corner, where it
  // sticks out past the rounded shape.
  const int region = below + above;
  const Segment motion{s.centre, s.centre + d};
  switch (std::popcount(static_cast<unsigned>(region))) {
    case 0:
    case 1:
      return true;
    case 2:
      // The two corners span the nearest edge. Below in x and above in y gives below 1 and above
      // 2, so corners 6 and 2: min x and max y, at max z and min z.
      return IntersectSegmentCapsule(motion, Corner(b, below ^ 7), Corner(b, above), s.radius, t, normal);
    default: {
      float first = kLargest;
      // Flipping one bit of the corner walks along one of the three edges that meet there; the
      // earliest contact wins.
      for (const int edge : {1, 2, 4}) {
        float edge_t = 0.0f;
        VyrVector3 edge_normal;
        if (IntersectSegmentCapsule(motion, Corner(b, above), Corner(b, above ^ edge), s.radius, edge_t,
                                    edge_normal) &&
            edge_t < first) {
          first = edge_t;
          normal = edge_normal;
        }
      }
      if (first == kLargest) return false;
      t = first;
      return true;
    }
  }
}
