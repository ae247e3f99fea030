// GoalNet: the goal as the ball meets it: two posts and a crossbar the ball bounces off (the frame
// test, at most three hits a frame), and side and back nets that catch it, brake it and ripple (the
// net test). The mouth spans x -3.7575 to 3.7575 at z = 0 up to the bar at 2.538 m; the net reaches
// back to z = -1.5.
//
// Faces: 0 left (side net, left post), 1 right, 2 back, 3 top (bar and roof), 4 mouth (the goal-line
// plane). The ball's net state lives in Ball. Threads: main thread only.
#pragma once

#include <array>

#include "engine/VyrCore/math/VyrVector3.h"
#include "game/gameplay/flight/GoalNetFace.h"

class Ball;
class Kx8BallExtrapolationNode;

class GoalNet {
 public:
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;
  static constexpr int kBack = 2;
  static constexpr int kTop = 3;
  static constexpr int kMouth = 4;
  static constexpr float kRestFrame = 60.0f;
  static constexpr float kHitFrame = 5.0f;

  GoalNet();

  // Advances the ripple at 45 frames a second, up to frame 60.
  void Update(float dt);
  float GetFrame() const { return frame_; }

  // The frame test of the step from `node` to the ball's drawn position: on a hit `node` is moved
  // to the contact and bounced off; `crossbar` is set for the bar's front edge.
  bool CheckCollisions(const Ball& ball, Kx8BallExtrapolationNode& node, bool& crossbar);
  // The net test of the step p0 to p1, halved until the parts are shorter than 0.2 m (at most 16
  // times; a step whose length is not a number is tested whole).
  bool IsCollidingRecursive(Ball& ball, const VyrVector3& p0, const VyrVector3& p1);
  bool IsColliding(Ball& ball, const VyrVector3& p0, const VyrVector3& p1);
  // Strictly inside the goal volume.
  bool InsideBounds(const VyrVector3& point) const;
  // The side and back nets brake a ball that they hold.
  void Deaccelerate(const Ball& ball, const Kx8BallExtrapolationNode& previous,
                    Kx8BallExtrapolationNode& node) const;

  const GoalNetFace& GetFace(int index) const { return faces_[static_cast<std::size_t>(index)]; }

 private:
  bool StepMovement(const VyrVector3& start, Kx8BallExtrapolationNode& node, bool& crossbar) const;
  // IsCollidingRecursive at `depth` halvings.
  bool IsCollidingHalved(Ball& ball, const VyrVector3& p0, const VyrVector3& p1, int depth);

  std::array<GoalNetFace, 5> faces_;
  VyrVector3 volume_centre_;
  VyrVector3 volume_half_extents_;
  float frame_ = kRestFrame;
};
