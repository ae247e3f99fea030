// GoalNetFace: the sweep against the box, plane crossings and the net's braking.
#include "game/gameplay/flight/GoalNetFace.h"

#include <algorithm>
#include <cmath>

#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/flight/Kx8BallExtrapolator.h"
#include "game/gameplay/world/Ball.h"

namespace {

// Handles one goal face as two independent shapes: a box for sweeping the ball and a plane for
// noticing that it changed sides. A crossing is recorded on the ball as a pointer to this face, so
// the face must stay at its address while the ball refers to it. The braking changes only the
// node.
constexpr float kBrakeBase = 0.5f;
constexpr float kPushBack = 3.0f;

}  // namespace

GoalNetFace::GoalNetFace(const VyrVector3& face_normal, const VyrVector3& face_centre,
                         const VyrVector3& face_half_extents)
    : normal(face_normal), centre(face_centre), half_extents(face_half_extents) {}

bool GoalNetFace::CheckCollision(const VyrVector3& p0, const VyrVector3& p1, float& t,
                                 VyrVector3& hit_normal) const {
  return IntersectMovingSphereAABB(Sphere{p0, Kx8BallExtrapolator::kBallRadius}, p1 - p0, box, t, hit_normal);
}

int GoalNetFace::Side(const VyrVector3& point) const {
  const float distance = (point - centre).Dot(normal);
  // Zero is a side of its own, so a step that ends on the plane and the next one that leaves it
  // both count as crossings.
  return distance > 0.0f ? 1 : distance < 0.0f ? -1 : 0;
}

bool GoalNetFace::HasCrossed(const VyrVector3& p0, const VyrVector3& p1) const {
  return Side(p0) != Side(p1);
}

bool GoalNetFace::Check(Ball& ball, const VyrVector3& p0, const VyrVector3& p1) const {
  if (!HasCrossed(p0, p1)) return false;
  SOUND_NET_HIT.PlayRandomVariation(p1);
  ball.net_face = this;
  ball.in_net = true;
  return true;
}

void GoalNetFace::Deaccelerate(const Ball& ball, const Kx8BallExtrapolationNode& previous,
                               Kx8BallExtrapolationNode& node) const {
  if (ball.goal_side == 0) return;
  const VyrVector3 inward = normal * static_cast<float>(ball.goal_side);
  // Only movement against the inward direction counts; moving back into the goal gives 0 and
  // leaves the velocity as it was.
  const float penetration = std::max(0.0f, -inward.Dot(node.position - previous.position));
  // Pushing in by 1 m halves the velocity and adds 3 m/s inward; 0.1 m keeps about 93% and adds
  // 0.3 m/s.
  node.velocity = node.velocity * std::pow(kBrakeBase, penetration) + inward * (kPushBack * penetration);
}
