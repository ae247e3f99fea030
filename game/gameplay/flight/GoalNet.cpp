// GoalNet: the faces, the frame test and the net test.
#include "game/gameplay/flight/GoalNet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/world/Ball.h"

namespace {

// Runs two separate tests on one set of faces. The frame test moves and bounces the flight node
// off the posts and the bar. The net test watches the ball's steps, marks the ball as held by a
// net face and restarts the ripple. Braking depends on that mark, so it does nothing until the net
// test has caught the ball.
constexpr float kUnboundedExtent = std::numeric_limits<float>::max();
constexpr float kPostX = 3.7575f;
constexpr float kHalfHeight = 1.269f;
constexpr float kBarHeight = 2.538f;
constexpr float kNetDepth = 1.5f;
constexpr float kFramesPerSecond = 45.0f;
constexpr int kMostFrameHits = 3;
constexpr float kLookAhead = 0.1f;
constexpr float kContactShare = 0.99f;
constexpr float kRebound = 1.3f;
constexpr float kSpinKept = 0.25f;
// The bar's front face: hits further back are on the roof.
constexpr float kBarFrontZ = -0.1f;
constexpr float kShortestNetStep = 0.2f;
// Sixteen halvings bring a step across the largest flight a kick record may hold (1000 m out on each
// axis) below 0.2 m. Far out, where neighbouring floats lie further apart than that, halving stops
// shortening the step: the depth bound ends it there.
constexpr int kDeepestNetHalving = 16;

}  // namespace

// The normals of the side and back nets point into the goal, which the braking relies on when it
// multiplies them by the goal side.
GoalNet::GoalNet()
    : faces_{GoalNetFace({1, 0, 0}, {-kPostX, kHalfHeight, -kNetDepth / 2},
                         {kUnboundedExtent, kHalfHeight, kNetDepth / 2}),
             GoalNetFace({-1, 0, 0}, {kPostX, kHalfHeight, -kNetDepth / 2},
                         {kUnboundedExtent, kHalfHeight, kNetDepth / 2}),
             GoalNetFace({0, 0, 1}, {0, kHalfHeight, -kNetDepth}, {kPostX, kHalfHeight, kUnboundedExtent}),
             GoalNetFace({0, 0, 1}, {0, kHalfHeight, 0}, {kPostX, kHalfHeight, kUnboundedExtent}),
             GoalNetFace({0, 0, 1}, {0, kHalfHeight, 0}, {kPostX, kHalfHeight, kUnboundedExtent})},
      volume_centre_(0.0f, kHalfHeight, -kNetDepth / 2),
      volume_half_extents_(kPostX, kHalfHeight, kNetDepth / 2) {
  faces_[kLeft].box = {{-kPostX - 0.1f, 0.0f, -0.1f}, {-kPostX + 0.1f, kBarHeight, 0.0f}};
  faces_[kRight].box = {{kPostX - 0.1f, 0.0f, -0.1f}, {kPostX + 0.1f, kBarHeight, 0.0f}};
  faces_[kBack].box = {{-kPostX, 0.0f, -kNetDepth - 0.1f}, {kPostX, kBarHeight, -kNetDepth + 0.1f}};
  // This box covers the whole roof back past the rear net, so a hit on it needs the z check in
  // StepMovement to count as the crossbar.
  faces_[kTop].box = {{-kPostX, kBarHeight - 0.1f, -kNetDepth - 0.1f}, {kPostX, kBarHeight + 0.1f, 0.0f}};
}

// A hit sets frame 5, so the ripple takes 55 / 45, about 1.2 s, to come to rest.
void GoalNet::Update(float dt) { frame_ = std::min(frame_ + kFramesPerSecond * dt, kRestFrame); }

bool GoalNet::CheckCollisions(const Ball& ball, Kx8BallExtrapolationNode& node, bool& crossbar) {
  VyrVector3 start = ball.GetPosition();
  for (int pass = 0; pass < kMostFrameHits; ++pass) {
    // A miss on a later pass still returns true, because the node has already been moved and
    // bounced.
    if (!StepMovement(start, node, crossbar)) return pass > 0;
    // After a bounce the sweep runs to where the new velocity leads in 0.1 s, which finds a second
    // contact such as post then bar.
    start = node.position + node.velocity * kLookAhead;
  }
  return true;
}

// `start` is the far end of the sweep: the ball moves from the node's position towards it.
bool GoalNet::StepMovement(const VyrVector3& start, Kx8BallExtrapolationNode& node, bool& crossbar) const {
  float first = kUnboundedExtent;
  VyrVector3 first_normal;
  int first_face = -1;
  for (const int face : {kLeft, kRight, kTop}) {
    float t = kUnboundedExtent;
    VyrVector3 normal;
    // Only faces the ball is moving into count; otherwise a ball already leaving a post would be
    // bounced again.
    if (faces_[static_cast<std::size_t>(face)].CheckCollision(node.position, start, t, normal) && t < first &&
        normal.Dot(node.velocity) < 0.0f) {
      first = t;
      first_normal = normal;
      first_face = face;
    }
  }
  if (first_face < 0 || first >= 1.0f) return false;
  // Stopping at 99% of the way keeps the node just outside the box, since a sweep that starts
  // inside reports no hit.
  node.position += (start - node.position) * (first * kContactShare);
  // A ball meeting the face at 10 m/s gets 13 m/s along the normal and leaves at 3; its speed
  // along the face is unchanged.
  node.velocity += first_normal * (std::fabs(node.velocity.Dot(first_normal)) * kRebound);
  node.angular_velocity *= kSpinKept;
  if (first_face == kTop && node.position.z >= kBarFrontZ) crossbar = true;
  return true;
}

bool GoalNet::IsCollidingRecursive(Ball& ball, const VyrVector3& p0, const VyrVector3& p1) {
  return IsCollidingHalved(ball, p0, p1, 0);
}

bool GoalNet::IsCollidingHalved(Ball& ball, const VyrVector3& p0, const VyrVector3& p1, int depth) {
  // A length that is not a number (a coordinate that is not) is tested whole.
  if (!((p1 - p0).Magnitude() >= kShortestNetStep) || depth >= kDeepestNetHalving)
    return IsColliding(ball, p0, p1);
  const VyrVector3 middle = (p0 + p1) * 0.5f;
  // Halving matters because a long step can enter and leave the volume with both ends outside. A
  // 0.5 m step is tested as quarters of 0.125 m, stopping at the first that returns true.
  return IsCollidingHalved(ball, p0, middle, depth + 1) || IsCollidingHalved(ball, middle, p1, depth + 1);
}

bool GoalNet::IsColliding(Ball& ball, const VyrVector3& p0, const VyrVector3& p1) {
  // The face planes are tested without their extents, so a change of inside state is what ties a
  // first catch to the goal. A ball already held is tested on every step.
  if (InsideBounds(p0) == InsideBounds(p1) && !ball.in_net) return false;
  if (faces_[kMouth].HasCrossed(p0, p1)) ball.goal_side = 1;
  bool crossed = false;
  for (const int face : {kLeft, kRight, kBack}) {
    // Check stands first so that it runs for all three faces; the other way round, one crossing
    // would skip the rest.
    crossed = faces_[static_cast<std::size_t>(face)].Check(ball, p0, p1) || crossed;
  }
  if (crossed) frame_ = kHitFrame;
  return true;
}

bool GoalNet::InsideBounds(const VyrVector3& point) const {
  const VyrVector3 offset = point - volume_centre_;
  return std::fabs(offset.x) < volume_half_extents_.x && std::fabs(offset.y) < volume_half_extents_.y &&
         std::fabs(offset.z) < volume_half_extents_.z;
}

void GoalNet::Deaccelerate(const Ball& ball, const Kx8BallExtrapolationNode& previous,
                           Kx8BallExtrapolationNode& node) const {
  if (!ball.in_net) return;
  // Each face works on the velocity the one before has left.
  for (const int face : {kLeft, kRight, kBack})
    faces_[static_cast<std::size_t>(face)].Deaccelerate(ball, previous, node);
}
