// Kx8BallExtrapolatorHelper: stateless queries over a flight buffer (the nodes around a time, where
// and how the flight crosses the goal line, a step against an upright rectangle) and the physics
// steps the extrapolator is built from. Every query walks from the node it is given and reads only
// valid nodes; none keeps a pointer.
#pragma once

#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"

class Kx8BallExtrapolationNode;
class Kx8BallExtrapolator;
struct Kx8BallExtrapolationParameters;

class Kx8BallExtrapolatorHelper {
 public:
  Kx8BallExtrapolatorHelper() = delete;

  // `before`: the last valid node earlier than t (or, when none is, the first valid node at or after
  // it); `after`: the first valid node at or after t when `before` is earlier. Returns `after`; null
  // when a node that is not valid or the end of the list comes first.
  static Kx8BallExtrapolationNode* FindNodesAroundTime(Kx8BallExtrapolationNode* start,
                                                       Kx8BallExtrapolationNode*& before,
                                                       Kx8BallExtrapolationNode*& after, float t);

  // Whether the flight crosses the goal line (z from >= 0 to < 0) between consecutive valid nodes,
  // within `bounce_limit` bounces (-1: any), at |x| < width / 2 with both nodes below `height`
  // (under) or at least one at or above it (over).
  static bool WillBallGoUnderRegion(const Kx8BallExtrapolationNode* node, float height, float width,
                                    int bounce_limit);
  static bool WillBallGoOverRegion(const Kx8BallExtrapolationNode* node, float height, float width,
                                   int bounce_limit);
  // Into the goal mouth below the bar.
  static bool WillBallGoOverPostsOnTheFull(const Kx8BallExtrapolationNode* node);
  // Only a ball below ground level satisfies it.
  static bool WillBallAlmostGoOverPostsOnTheFull(const Kx8BallExtrapolationNode* node);
  // Never crosses the goal line within 11.2575 m of the centre.
  static bool TerribleKick(const Kx8BallExtrapolationNode* node);
  // The midpoint of the first step from z > 0 to z <= 0; zero when there is none.
  static VyrVector3 GetPositionOnZAxis(const Kx8BallExtrapolationNode* node);
  // The x at which the line through a and b meets z = 0 (b's x for a steep or short step).
  static float GoalLineCrossingX(const VyrVector3& a, const VyrVector3& b);

  // The step from `node` to its next against an upright rectangle W wide and H high standing with
  // its base on `centre`, turned by the angles `rotation`. On a hit approaching its front face with
  // the extrapolator's collision response on, `node` is moved onto the face and bounced off it.
  static bool CheckRectangleCollision(Kx8BallExtrapolationNode* node, Kx8BallExtrapolator& extrapolator,
                                      const VyrVector3& centre, const VyrVector3& rotation, float width,
                                      float height);

  // v + a t, with |a| < 1e-4 taken as 0.
  static float ApplyAcceleration(float v, float a, float dt);
  // Drag proportional to speed over four sub-steps; the direction is kept.
  static void ApplyAirResistance(const Kx8BallExtrapolationParameters& parameters, VyrVector3& velocity,
                                 float dt);
  // `orientation` turned by `angular_velocity` over dt: the turn applied after it (order 1) or before.
  static VyrQuaternion ApplyAngularRotation(const VyrQuaternion& orientation,
                                            const VyrVector3& angular_velocity, float dt, int order);
};
