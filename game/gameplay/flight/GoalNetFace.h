// GoalNetFace: one face of the goal: a box that the frame test sweeps the ball against (a post or
// the bar), and a plane (normal, centre, half extents; the largest float for an unbounded axis) that
// the net test watches the ball cross.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "game/gameplay/flight/CollisionTests.h"

class Ball;
class Kx8BallExtrapolationNode;

class GoalNetFace {
 public:
  GoalNetFace() = default;
  GoalNetFace(const VyrVector3& normal, const VyrVector3& centre, const VyrVector3& half_extents);

  // The ball (radius 0.11) at p0 moving by p1 - p0 against the box: first contact t and normal.
  bool CheckCollision(const VyrVector3& p0, const VyrVector3& p1, float& t, VyrVector3& normal) const;
  // p0 and p1 on different sides of the plane (a point on the plane differs from both sides).
  bool HasCrossed(const VyrVector3& p0, const VyrVector3& p1) const;
  // On a crossing: the net sound at p1, and the ball caught by this face. Returns whether it crossed.
  bool Check(Ball& ball, const VyrVector3& p0, const VyrVector3& p1) const;
  // Brakes `node` by how far the step from `previous` pushed into the face on the ball's goal side.
  void Deaccelerate(const Ball& ball, const Kx8BallExtrapolationNode& previous,
                    Kx8BallExtrapolationNode& node) const;

  AABB box;
  VyrVector3 normal;
  VyrVector3 centre;
  VyrVector3 half_extents;

 private:
  int Side(const VyrVector3& point) const;
};
