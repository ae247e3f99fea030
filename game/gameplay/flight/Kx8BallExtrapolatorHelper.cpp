// Kx8BallExtrapolatorHelper: flight queries, the rectangle test and the physics steps.
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/VyrCore/math/VyrMatrix.h"
#include "game/gameplay/flight/CollisionTests.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/flight/Kx8BallExtrapolationParameters.h"
#include "game/gameplay/flight/Kx8BallExtrapolator.h"

namespace {

// Used halved and compared with the ball's centre, so a crossing counts when |x| is below 3.7575;
// the radius is not taken off.
constexpr float kGoalWidth = 7.515f;
constexpr float kCrossbarHeight = 2.538f;
// Half of the rectangle's depth, used both as the distance from its plane at which a hit ball is
// placed and as the depth part of the contact normal.
constexpr float kRectangleHalfThickness = 0.06f;

// Hamilton product a ⊗ b of quaternions as (x, y, z, w).
VyrQuaternion Hamilton(const VyrQuaternion& a, const VyrQuaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Calls `visit(a, b)` for each pair of consecutive valid nodes within the bounce limit that crosses
// the goal line from the front; stops when it returns true, and returns whether one did.
template <typename Visit>
bool AnyGoalLineCrossing(const Kx8BallExtrapolationNode* node, int bounce_limit, Visit visit) {
  for (const Kx8BallExtrapolationNode* a = node; a != nullptr && a->valid; a = a->next) {
    const Kx8BallExtrapolationNode* b = a->next;
    // Nodes past an invalid one may belong to an earlier flight, so a pair needs both of its nodes
    // valid.
    if (b == nullptr || !b->valid) return false;
    // The later node's count decides, so with a limit of 0 a step that ends in the first bounce is
    // already excluded.
    if (bounce_limit != -1 && bounce_limit < b->bounces) return false;
    // The test is half open, so a node exactly on the line counts once: 1 to 0 is no crossing, 0
    // to -1 is. A crossing that the visitor turns down doesn't end the search.
    if (a->position.z >= 0.0f && b->position.z < 0.0f && visit(*a, *b)) return true;
  }
  return false;
}

}  // namespace

// Relies on times rising along the list. For times 0, 0.067 and 0.133 and t = 0.1, the pair is
// 0.067 and 0.133. Past the end, before is the last valid node and after stays null; if the start
// is invalid, both are null.
Kx8BallExtrapolationNode* Kx8BallExtrapolatorHelper::FindNodesAroundTime(Kx8BallExtrapolationNode* start,
                                                                         Kx8BallExtrapolationNode*& before,
                                                                         Kx8BallExtrapolationNode*& after,
                                                                         float t) {
  before = nullptr;
  after = nullptr;
  for (Kx8BallExtrapolationNode* node = start; node != nullptr && node->valid; node = node->next) {
    if (node->time < t) {
      before = node;
      continue;
    }
    if (before == nullptr) {
      before = node;
    } else {
      after = node;
    }
    break;
  }
  return after;
}

// For x = 1, z = 2 and x = 2, z = -2 the slope is -4 and the result -(-2 + 8) / -4 = 1.5. The two
// guards avoid dividing by a tiny change in x or a tiny slope.
float Kx8BallExtrapolatorHelper::GoalLineCrossingX(const VyrVector3& a, const VyrVector3& b) {
  if (std::fabs(b.x - a.x) > 0.01f) {
    const float slope = (b.z - a.z) / (b.x - a.x);
    if (std::fabs(slope) > 0.01f) return -(b.z - b.x * slope) / slope;
  }
  return b.x;
}

// Heights are tested at the two nodes, not interpolated at the line, so a ball that drops past the
// height during the crossing step counts as over. For one crossing within the width, exactly one
// of this query and WillBallGoOverRegion holds.
bool Kx8BallExtrapolatorHelper::WillBallGoUnderRegion(const Kx8BallExtrapolationNode* node, float height,
                                                      float width, int bounce_limit) {
  return AnyGoalLineCrossing(node, bounce_limit, [&](const auto& a, const auto& b) {
    return a.position.y < height && b.position.y < height &&
           std::fabs(GoalLineCrossingX(a.position, b.position)) < width / 2.0f;
  });
}

bool Kx8BallExtrapolatorHelper::WillBallGoOverRegion(const Kx8BallExtrapolationNode* node, float height,
                                                     float width, int bounce_limit) {
  return AnyGoalLineCrossing(node, bounce_limit, [&](const auto& a, const auto& b) {
    return (a.position.y >= height || b.position.y >= height) &&
           std::fabs(GoalLineCrossingX(a.position, b.position)) < width / 2.0f;
  });
}

// The limit of -1 lets in flights that bounce on the way to the line.
bool Kx8BallExtrapolatorHelper::WillBallGoOverPostsOnTheFull(const Kx8BallExtrapolationNode* node) {
  return WillBallGoUnderRegion(node, kCrossbarHeight, kGoalWidth, -1);
}

bool Kx8BallExtrapolatorHelper::WillBallAlmostGoOverPostsOnTheFull(const Kx8BallExtrapolationNode* node) {
  return WillBallGoUnderRegion(node, kCrossbarHeight - 3.0f, kGoalWidth + 6.0f, -1);
}

// A flight that ends before reaching the line is terrible too, because no crossing is found.
bool Kx8BallExtrapolatorHelper::TerribleKick(const Kx8BallExtrapolationNode* node) {
  return !WillBallGoOverRegion(node, 0.0f, kGoalWidth + 15.0f, -1);
}

// Takes the plain midpoint, not the point on the line: nodes at z = 1.5 and -0.5 give z = 0.5. A
// node exactly at 0 ends the step here, whereas in the region queries it starts one.
VyrVector3 Kx8BallExtrapolatorHelper::GetPositionOnZAxis(const Kx8BallExtrapolationNode* node) {
  for (const Kx8BallExtrapolationNode* a = node; a != nullptr && a->valid; a = a->next) {
    const Kx8BallExtrapolationNode* b = a->next;
    if (b == nullptr || !b->valid) break;
    if (a->position.z > 0.0f && b->position.z <= 0.0f) return (a->position + b->position) * 0.5f;
  }
  return VyrVector3::ZERO;
}

// Narrows down from a sphere test to a crossing of the rectangle's plane, then to the nearest
// point of the rectangle. At most this node changes; the nodes after it keep the old flight until
// the caller extrapolates again from here.
bool Kx8BallExtrapolatorHelper::CheckRectangleCollision(Kx8BallExtrapolationNode* node,
                                                        Kx8BallExtrapolator& extrapolator,
                                                        const VyrVector3& centre, const VyrVector3& rotation,
                                                        float width, float height) {
  const float radius = Kx8BallExtrapolator::kBallRadius;
  if (node->next == nullptr) return false;
  const VyrVector3& start = node->position;
  const VyrVector3& end = node->next->position;
  // Bounding test of the whole step: a fast ball's step (about 2 m) can pass through the rectangle's
  // bounding sphere with both of its ends outside it.
  const Sphere bounds{VyrVector3(centre.x, centre.y + height / 2.0f, centre.z),
                      radius + std::sqrt(width * width + height * height) / 2.0f};
  float entry = 0.0f;
  VyrVector3 entry_normal;
  if (!IntersectSegmentSphere(Segment{start, end}, bounds, entry, entry_normal) || entry > 1.0f) return false;

  VyrMatrix placement;
  placement.RotMatrix(-rotation.x, -rotation.y, -rotation.z);
  placement.m[12] = centre.x;
  placement.m[13] = centre.y;
  placement.m[14] = centre.z;
  // In local space the base's centre is the origin, x runs across, y up from the base and z out of
  // the front face, so the tests below need no angles.
  const VyrMatrix to_local = placement.Inverse();
  const VyrVector3 p0 = to_local.TransformPos(start);
  const VyrVector3 p1 = to_local.TransformPos(end);

  // Accepts a step from front to back, or one that starts within 0.22 m of the plane on either
  // side.
  if (!((p0.z > 0.0f && p1.z <= 0.0f) || std::fabs(p0.z) < 2.0f * radius)) return false;
  // A step parallel to the plane never meets it, and would make direction.z, a divisor below,
  // almost zero.
  if (std::fabs(p1.z - p0.z) < 1e-6f * std::max(1.0f, std::fabs(p0.z))) return false;
  const VyrVector3 direction = (p1 - p0).Unit();
  // Distance along the unit direction to the plane: from z = 2 with direction.z = -0.8 it is 2.5
  // m. For a start close to the plane, the point may lie outside the step itself.
  const float along = -p0.z / direction.z;
  const float x = p0.x + along * direction.x;
  const float y = p0.y + along * direction.y;

  const float half_width = width / 2.0f;
  if (x - radius > half_width || x + radius < -half_width || y + radius < 0.0f) return false;
  const float nearest_x = std::clamp(x, -half_width, half_width);
  const float beyond_y = y - std::clamp(y, 0.0f, height);
  const float thickness_squared = kRectangleHalfThickness * kRectangleHalfThickness;
  // With 0.06 m of the 0.11 m radius taken up by the depth, the ball may miss the edge by up to
  // sqrt(0.0121 - 0.0036) = 0.092 m and still touch it.
  if (!(beyond_y * beyond_y + (x - nearest_x) * (x - nearest_x) + thickness_squared < radius * radius))
    return false;

  // Over the face this is the front normal. At 0.05 m past a side it is (0.05, 0, 0.06) scaled to
  // length 1, about (0.64, 0, 0.77), so the edge deflects the ball sideways.
  const VyrVector3 normal =
      placement.TransformVec(VyrVector3(x - nearest_x, beyond_y, kRectangleHalfThickness).Unit());
  // True means touched, not bounced: a ball moving away from or along the surface is reported but
  // left unchanged.
  if (normal.Dot(node->velocity) >= 0.0f || !extrapolator.IsCollisionResponseEnabled()) return true;

  node->position = placement.TransformPos(VyrVector3(x, y, kRectangleHalfThickness));
  // Clearing the spin first makes the impulse depend on the velocity alone; any spin after the hit
  // comes from its friction.
  node->angular_velocity = VyrVector3::ZERO;
  extrapolator.CollisionImpulse(normal * radius, normal, VyrVector3::ZERO, node->velocity,
                                node->angular_velocity, 1.0f / 15.0f, 0.0f);
  return true;
}

float Kx8BallExtrapolatorHelper::ApplyAcceleration(float v, float a, float dt) {
  // With a drag of 0.17, speeds below about 0.0006 m/s are no longer slowed.
  if (std::fabs(a) < 1e-4f) a = 0.0f;
  return v + a * dt;
}

void Kx8BallExtrapolatorHelper::ApplyAirResistance(const Kx8BallExtrapolationParameters& parameters,
                                                   VyrVector3& velocity, float dt) {
  const float initial_speed = velocity.Magnitude();
  // Leaves early so that the final scaling never divides by zero or by NaN.
  if (initial_speed < 1e-5f || std::isnan(initial_speed)) return;
  float speed = initial_speed;
  const float sub_step = dt / 4.0f;
  // Each sub-step works from the speed already reduced. Over 1/15 s with a drag of 0.17 the factor
  // is (1 - 0.17 / 60)^4 = 0.9887, so 30 m/s becomes 29.66.
  for (int i = 0; i < 4; ++i) speed = ApplyAcceleration(speed, -speed * parameters.air_drag, sub_step);
  if (speed < 1e-5f) speed = 0.0f;
  velocity *= speed / initial_speed;
}

VyrQuaternion Kx8BallExtrapolatorHelper::ApplyAngularRotation(const VyrQuaternion& orientation,
                                                              const VyrVector3& angular_velocity, float dt,
                                                              int order) {
  const float half_angle = angular_velocity.Magnitude() * dt / 2.0f;
  // sin(h) / h, with the start of its series near zero, where the division would be 0 / 0.
  const float factor = std::fabs(half_angle) < 1e-4f ? 1.0f - half_angle * half_angle / 6.0f
                                                     : std::sin(half_angle) / half_angle;
  // Its length comes out as sin(half_angle): 30 rad/s over 1/15 s gives a half angle of 1 and 30 ×
  // 0.8415 / 30 = 0.8415.
  const VyrVector3 axis = angular_velocity * (factor * dt / 2.0f);
  const VyrQuaternion turn(axis.x, axis.y, axis.z, std::cos(half_angle));
  // The quaternion product depends on its order, so swapping the factors would turn the ball about
  // its own axes instead of the world's.
  return order == Kx8BallExtrapolator::kWorldOrder ? Hamilton(turn, orientation)
                                                   : Hamilton(orientation, turn);
}
