// Simulation: the ball's physics as the world sees it. It launches the ball into a flight buffer,
// bends the flight for aftertouch, and each frame tests the ball's current step against the
// blockers, the net and the goal frame, integrating the flight again from the node of any impact.
// After every change it recomputes the queries that the world, cameras and scoring read (goal-bound,
// near miss, terrible kick); the hit flags describe the current kick until Reset().
//
// Every launch and re-integration uses the extrapolator's defaults with ground damping 0.99/s.
// A crossbar hit awards achievement "357914" through the bridge; post and bar hits both count in the
// statistics' crossbar hits.
//
// Ownership: the simulation owns its extrapolator and goal net; buffers, balls and blockers are the
// world's. Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "game/gameplay/flight/GoalNet.h"
#include "game/gameplay/flight/Kx8BallExtrapolator.h"

class Ball;
class BlockerObject;

class Simulation {
 public:
  // Nodes of a world's flight buffer; a kick integrates over all of them.
  static constexpr int kBufferNodes = 160;
  // A net catch integrates at most 21 steps further.
  static constexpr int kNetNodes = 22;
  static constexpr float kGroundDamping = 0.99f;

  struct KickBallParameters {
    VyrVector3 velocity;
    VyrVector3 spin;
    VyrQuaternion orientation;
    VyrVector3 position;
    VyrVector3 wind;
    float gravity = 9.8f;
  };

  Simulation() = default;
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;
  virtual ~Simulation() = default;

  void Reset();
  // Launches into `buffer` (kBufferNodes long). A velocity or spin that is not finite launches
  // nothing (logged): the ball rests where it stands, so the kick ends as a miss.
  void KickBall(const KickBallParameters& parameters, Kx8BallExtrapolationNode* buffer);
  // Aftertouch: the ball's present state with `velocity_change` becomes the node after its time, and
  // the flight is integrated `horizon` seconds ahead from there with the curve force acting. A curve
  // or velocity change that is not finite changes nothing (logged).
  void CurveBall(Ball& ball, const VyrVector3& wind, const VyrVector3& curve,
                 const VyrVector3& velocity_change, float horizon);
  // A received flight replayed from `node`; the stored node count is left alone.
  void ReExtrapolate(Kx8BallExtrapolationNode* node, int count, const VyrVector3& wind,
                     const VyrVector3& curve);
  void UpdateHeavyCurve(const Ball& ball, const VyrVector3& force);
  void BallUpdate(Ball& ball, float dt, VyrVector<BlockerObject*>& blockers);
  void DeadBallUpdate(Ball& ball);
  void ApplyNetCollisions(Ball& ball, Kx8BallExtrapolationNode& node);
  void ApplyPostCollisions(Ball& ball, Kx8BallExtrapolationNode& node);
  // The queries from `node` onward; null changes nothing.
  void PreCalculateQueries(const Kx8BallExtrapolationNode* node);

  Kx8BallExtrapolator& GetExtrapolator() { return extrapolator_; }
  GoalNet& GetGoalNet() { return goal_net_; }
  int GetNodeCount() const { return node_count_; }
  bool HitPost() const { return hit_post_; }
  bool HitCrossbar() const { return hit_crossbar_; }
  bool HitBlocker() const { return hit_blocker_; }
  bool BlockerStruck() const { return blocker_struck_; }
  bool IsTerribleKick() const { return terrible_kick_; }
  bool IsGoalBound() const { return goal_bound_; }
  bool IsNearMiss() const { return near_miss_; }
  bool IsHeavyCurve() const { return heavy_curve_; }

 private:
  void UseParameters(const VyrVector3& wind, const VyrVector3& curve, float gravity);
  // Integrates again from `node` over the rest of its buffer.
  void ReExtrapolateRest(Kx8BallExtrapolationNode& node);

  Kx8BallExtrapolator extrapolator_;
  int node_count_ = 0;
  GoalNet goal_net_;
  bool hit_post_ = false;
  bool hit_crossbar_ = false;
  bool hit_blocker_ = false;
  bool blocker_struck_ = false;
  bool terrible_kick_ = false;
  bool goal_bound_ = false;
  bool near_miss_ = false;
  bool heavy_curve_ = false;
};
