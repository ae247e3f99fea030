// Simulation: launches, aftertouch and the per-frame impacts.
#include "game/gameplay/flight/Simulation.h"

#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/BlockerObject.h"

namespace {

constexpr const char* kCrossbarAchievement = "357914";
constexpr float kHeavyCurveForce = 6.0f;
constexpr float kHeavyCurveSideKick = 3.0f;
constexpr float kHeavyCurveLongKick = 20.0f;
constexpr float kWholeStepTolerance = 1e-3f;

// The node's place in its buffer.
int IndexInBuffer(const Kx8BallExtrapolationNode& node) {
  // Counts back along the links, so the result is right only if the node's chain starts at the
  // head of the buffer.
  int index = 0;
  for (const Kx8BallExtrapolationNode* walk = node.previous; walk != nullptr; walk = walk->previous) ++index;
  return index;
}

bool IsFinite(const VyrVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The node a query starts from after an impact: the one before it, or the node itself at the start
// of the buffer.
const Kx8BallExtrapolationNode* QueryStart(const Kx8BallExtrapolationNode& node) {
  // The queries look at pairs of nodes, so starting one node earlier keeps the step that led into
  // the impact, which may be the one that crosses the goal line.
  return node.previous != nullptr ? node.previous : &node;
}

}  // namespace

// The hit flags and the heavy curve are only ever raised by the methods below, so they last until
// this call. The physics parameters and the node count are not touched.
void Simulation::Reset() {
  hit_post_ = false;
  hit_crossbar_ = false;
  hit_blocker_ = false;
  blocker_struck_ = false;
  terrible_kick_ = false;
  goal_bound_ = false;
  near_miss_ = false;
  heavy_curve_ = false;
}

// Starts from a default record each time, so no wind or curve is left over from the previous call.
// What is set here also drives the later extrapolations after impacts, which set no parameters of
// their own.
void Simulation::UseParameters(const VyrVector3& wind, const VyrVector3& curve, float gravity) {
  Kx8BallExtrapolationParameters parameters;
  parameters.wind = wind;
  parameters.curve = curve;
  parameters.gravity = gravity;
  parameters.ground_damping = kGroundDamping;
  extrapolator_.SetExtrapolationParameters(parameters);
}

// A kick that isn't finite still runs, with zero velocity and spin, so the buffer holds a readable
// flight and NaN doesn't spread from node to node.
void Simulation::KickBall(const KickBallParameters& parameters, Kx8BallExtrapolationNode* buffer) {
  const bool launched = IsFinite(parameters.velocity) && IsFinite(parameters.spin);
  if (!launched) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR,
                "Simulation::KickBall: the kick's velocity or spin is not finite; the ball is not launched");
  }
  // A kick starts without curve; that comes in later through CurveBall.
  UseParameters(parameters.wind, VyrVector3::ZERO, parameters.gravity);
  node_count_ = kBufferNodes;
  extrapolator_.Extrapolate(buffer, kBufferNodes, parameters.position,
                            launched ? parameters.velocity : VyrVector3::ZERO, parameters.orientation,
                            launched ? parameters.spin : VyrVector3::ZERO);
  PreCalculateQueries(buffer);
}

// Turns the node after the ball's time into the ball's present state, adds the aftertouch and
// extrapolates again from there. Nodes before it stay as they were flown.
void Simulation::CurveBall(Ball& ball, const VyrVector3& wind, const VyrVector3& curve,
                           const VyrVector3& velocity_change, float horizon) {
  if (!IsFinite(curve) || !IsFinite(velocity_change)) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR,
                "Simulation::CurveBall: the aftertouch is not finite; the flight goes on unchanged");
    return;
  }
  UseParameters(wind, curve, Kx8BallExtrapolationParameters().gravity);
  // In float, 5 s over 1/15 s comes to 74.99999: a thousandth of a step keeps whole horizons whole.
  node_count_ = static_cast<int>(horizon / extrapolator_.GetExtrapolationParameters().time_step + 2.0f +
                                 kWholeStepTolerance);
  Kx8BallExtrapolationNode* before = nullptr;
  Kx8BallExtrapolationNode* after = nullptr;
  Kx8BallExtrapolatorHelper::FindNodesAroundTime(ball.GetBuffer(), before, after, ball.time);
  if (before == nullptr) return;
  // There is no later node when the ball is at the start of the flight or past its end; the next
  // node in the buffer then takes the new state.
  if (after == nullptr) after = before->next;
  if (after == nullptr) return;
  const float span = after->time - before->time;
  // With nodes at 0.2 and 0.3 s and the ball at 0.25 s the blend is 0.5. The check on the span
  // avoids dividing by zero.
  const float blend = span > 0.0f ? (ball.time - before->time) / span : 0.0f;
  after->position = before->position + (after->position - before->position) * blend;
  after->angular_velocity =
      before->angular_velocity + (after->angular_velocity - before->angular_velocity) * blend;
  // The velocity change is added whole, not scaled by the blend.
  after->velocity = before->velocity + (after->velocity - before->velocity) * blend + velocity_change;
  VyrQuaternion::VyrQuaternionSlerp(before->orientation, after->orientation, blend, after->orientation);
  // The curve acts only while the count is 0, so without this an aftertouch following a bounce
  // would have no curve.
  after->bounces = 0;
  // Set after the blend has been read from the old time; the new steps count their times on from
  // here.
  after->time = ball.time;
  extrapolator_.ReExtrapolate(after, node_count_);
  PreCalculateQueries(ball.GetBuffer());
}

// Leaves the stored query results as they are; they still describe the flight they were last
// worked out for.
void Simulation::ReExtrapolate(Kx8BallExtrapolationNode* node, int count, const VyrVector3& wind,
                               const VyrVector3& curve) {
  UseParameters(wind, curve, Kx8BallExtrapolationParameters().gravity);
  extrapolator_.ReExtrapolate(node, count);
}

// A force.x of -6.5 counts for a kick from x = 1, z = 22, but not from x = 1, z = 10. The flag is
// raised here and never lowered.
void Simulation::UpdateHeavyCurve(const Ball& ball, const VyrVector3& force) {
  if (std::fabs(force.x) >= kHeavyCurveForce && (std::fabs(ball.kick_position.x) >= kHeavyCurveSideKick ||
                                                 ball.kick_position.z >= kHeavyCurveLongKick)) {
    heavy_curve_ = true;
  }
}

void Simulation::ReExtrapolateRest(Kx8BallExtrapolationNode& node) {
  // Allows just the nodes from this one to the end: from index 10, kBufferNodes - 10 of them, the
  // node itself included.
  extrapolator_.ReExtrapolate(&node, kBufferNodes - IndexInBuffer(node));
}

// Blockers, net and posts are all tested at the node found once at the start, so a later test sees
// the state an earlier hit left in it.
void Simulation::BallUpdate(Ball& ball, float dt, VyrVector<BlockerObject*>& blockers) {
  Kx8BallExtrapolationNode* before = nullptr;
  Kx8BallExtrapolationNode* after = nullptr;
  Kx8BallExtrapolatorHelper::FindNodesAroundTime(ball.GetBuffer(), before, after, ball.time);
  goal_net_.Update(dt);
  if (before == nullptr) return;
  for (BlockerObject* blocker : blockers) {
    if (!blocker->CollisionCheck(extrapolator_, before, blocker_struck_)) continue;
    // Raised before the extrapolation, because a count above 0 switches the curve off for the rest
    // of the flight.
    ++before->bounces;
    hit_blocker_ = true;
    ReExtrapolateRest(*before);
    PreCalculateQueries(QueryStart(*before));
  }
  ApplyNetCollisions(ball, *before);
  ApplyPostCollisions(ball, *before);
}

// Only the net can still act on the ball here; blockers and posts are not tested, and the net's
// own update is not run.
void Simulation::DeadBallUpdate(Ball& ball) {
  Kx8BallExtrapolationNode* before = nullptr;
  Kx8BallExtrapolationNode* after = nullptr;
  Kx8BallExtrapolatorHelper::FindNodesAroundTime(ball.GetBuffer(), before, after, ball.time);
  if (before != nullptr) ApplyNetCollisions(ball, *before);
}

void Simulation::ApplyNetCollisions(Ball& ball, Kx8BallExtrapolationNode& node) {
  // The net is tested against the step that led into the node, so the first node of the buffer has
  // nothing to test.
  if (node.previous == nullptr) return;
  if (!goal_net_.IsCollidingRecursive(ball, node.previous->position, node.position)) return;
  goal_net_.Deaccelerate(ball, *node.previous, node);
  // Runs after the slowdown so that the new steps start from the reduced motion, and for at most
  // kNetNodes - 1 steps. The queries are not worked out again.
  extrapolator_.ReExtrapolate(&node, kNetNodes);
}

void Simulation::ApplyPostCollisions(Ball& ball, Kx8BallExtrapolationNode& node) {
  bool crossbar = false;
  if (!goal_net_.CheckCollisions(ball, node, crossbar)) return;
  ++node.bounces;
  if (crossbar) {
    hit_crossbar_ = true;
    VyrZuraDuzav::AwardAchievement(kCrossbarAchievement);
  } else {
    hit_post_ = true;
  }
  // Counts posts as well as the crossbar.
  ++Statistics::GetInstance().total_crossbar_hits;
  ball.last_event_position = ball.GetPosition();
  ReExtrapolateRest(node);
  // Sets the ball back to the moment of impact so that it plays the new flight from its start. The
  // event position is taken before this.
  ball.time = node.time;
  SOUND_POST_HIT.PlayRandomVariation(ball.GetPosition());
  PreCalculateQueries(QueryStart(node));
}

// Must follow a finished extrapolation, since it walks the nodes' valid flags. All three results
// are overwritten, so an impact can turn a goal-bound flight into a miss or the reverse.
void Simulation::PreCalculateQueries(const Kx8BallExtrapolationNode* node) {
  if (node == nullptr) return;
  goal_bound_ = Kx8BallExtrapolatorHelper::WillBallGoOverPostsOnTheFull(node);
  near_miss_ = Kx8BallExtrapolatorHelper::WillBallAlmostGoOverPostsOnTheFull(node);
  terrible_kick_ = Kx8BallExtrapolatorHelper::TerribleKick(node);
}
