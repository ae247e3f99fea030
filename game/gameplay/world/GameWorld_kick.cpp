// GameWorld: the frame tick and the kick states.
#include <algorithm>
#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/common/UpdateTime.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"
#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/GameWorldOwner.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

namespace {

// The camera has reached the kick spot when its squared distance to its target is below this.
constexpr float kCameraArrived = 0.1f;
constexpr float kCameraRaise = 0.5f;
// The horizons handed to CurveBall: the long one for the closing stretch of the aftertouch, the
// short one while further rebuilds are still to come.
constexpr float kLongCurveHorizon = 5.0f;
constexpr float kShortCurveHorizon = 0.5f;
constexpr float kCurveEndWindow = 0.2f;
constexpr float kFlightOverrun = 1.0f;
// However its flight plays (a received record's, say), a kick ends this long after the flight's last
// node: every end condition of a flight the game makes comes before.
constexpr float kFlightTimeOut = 2.0f;
constexpr float kBackwardMargin = 3.0f;
constexpr float kGloryExpireNow = 1.0f;
constexpr float kGloryExpireBehindLine = -0.95f;

// The time of the last node the playback reaches (from the first, along valid nodes); 0 without one.
float FlightSeconds(const Kx8BallExtrapolationNode* node) {
  float seconds = 0.0f;
  for (; node != nullptr && node->valid; node = node->next) seconds = std::max(seconds, node->time);
  return seconds;
}

}  // namespace

// The order matters: the ball and the simulation move first, then the kick states judge the new
// position, and the camera moves last, so a camera target set by a state counts in the same frame.
int GameWorld::InternalTick(UpdateTime& time, const LevelInfo& level_set) {
  const float dt = time.components[0].scaled_time;
  TickObjects(dt);
  tick_info_.dt = dt;
  Kx8BallExtrapolatorHelper::FindNodesAroundTime(ball_.GetBuffer(), tick_info_.before, tick_info_.after,
                                                 ball_.time);
  // Taken before ball_.Tick, because ConversionCheck compares it with the moved ball: 0.4 here and
  // -0.1 afterwards is a crossing. Taken later, both values would match and no goal line crossing
  // would be seen.
  last_z_ = ball_.GetPosition().z;
  ball_.Tick(dt);
  dead_ball_.Tick(dt);
  // A linear fade: at 60 frames a second each frame takes off about 0.014, so a full alpha of 1
  // lasts 72 frames.
  dead_ball_alpha_ -= dt / kDeadBallFadeSeconds;
  if (dead_ball_alpha_ <= 0.0f) {
    dead_ball_alpha_ = 0.0f;
    dead_ball_.goal_side = -1;
    dead_ball_.in_net = false;
  }
  sweet_spot_indicator_.Tick(dt);
  VyrVector<BlockerObject*> blockers = GatherBlockers();
  simulation_.BallUpdate(ball_, dt, blockers);
  if (dead_ball_alpha_ > 0.0f) simulation_.DeadBallUpdate(dead_ball_);
  if (level_set.glory_camera_allowed) ToggleGloryCam();
  ball_indicator_.Tick(dt);
  Statistics::GetInstance().seconds_played += dt;
  if (flames_enabled_) ReleaseFlameParticles(dt);
  kick_states_.Run(*this, tick_info_);
  if (glory_cam_.IsEnabled()) {
    glory_cam_.Tick(time);
  } else {
    TickCamera(dt);
  }
  return 0;
}

void GameWorld::BlendCameraToKickPosition(const TickInfo&) {
  const VyrVector3 distance = main_camera_.DistanceFromTarget();
  // The limit applies to the squared length, so the camera counts as arrived within about 0.32
  // units. Until then the factory is not ticked and no kick can start.
  if (distance.Dot(distance) >= kCameraArrived) return;
  kick_states_.Remove(&GameWorld::BlendCameraToKickPosition);
  kick_states_.Add(&GameWorld::UpdateKickTracker);
  kick_states_.Add(&GameWorld::TriggerKick);
}

// Stays active beside the later states, so the factory goes on being ticked during the flight,
// while TriggerCurve asks it for aftertouch.
void GameWorld::UpdateKickTracker(const TickInfo& tick) { owner_.GetKickFactory().Tick(tick.dt); }

// Waits for whichever comes first, with a kick taking precedence over a time-out in the same
// frame. The time-out path adds neither TriggerCurve nor ConversionCheck, so such a kick cannot
// score.
void GameWorld::TriggerKick(const TickInfo&) {
  KickParameterFactory& factory = owner_.GetKickFactory();
  if (factory.Kicked()) {
    Statistics& statistics = Statistics::GetInstance();
    ++statistics.total_kicks;
    ++statistics.session_kicks;
    factory.SetCameraSystem(&camera_, main_camera_);
    // The wind factor must match the one in TriggerCurve, or the flight would change its wind as
    // soon as aftertouch rebuilds it.
    factory.KickBall(simulation_, ball_, wind_ * 0.5f);
    ball_.time = 0.0f;
    FilteredTransform& camera = main_camera_.GetTransform();
    camera.SetTargetPosition(camera.GetPosition() + VyrVector3(0.0f, kCameraRaise, 0.0f));
    kick_sound_->PlayRandomVariation();
    kick_states_.Remove(&GameWorld::TriggerKick);
    kick_states_.Add(&GameWorld::TriggerCurve);
    kick_states_.Add(&GameWorld::ConversionCheck);
    kick_states_.Add(&GameWorld::TriggerKickFinished);
    ball_kicked_event_();
  } else if (kick_timed_out_) {
    kick_states_.Remove(&GameWorld::TriggerKick);
    kick_states_.Add(&GameWorld::TriggerKickFinished);
  }
}

// Rebuilds the flight each frame while the aftertouch lasts. It depends on kick_time_, which
// TriggerKickFinished advances; without that state running, the window would never close.
void GameWorld::TriggerCurve(const TickInfo& tick) {
  KickParameterFactory& factory = owner_.GetKickFactory();
  const AfterTouch reported = factory.GetAfterTouch(kick_time_, tick.dt);
  // An unset report leaves the last aftertouch in force rather than clearing it.
  if (reported.IsSet()) after_touch_ = reported;
  const float duration = after_touch_.GetDuration();
  if (kick_time_ >= duration) {
    if (simulation_.IsTerribleKick())
      SoundResourcePlayer::Play("SOUND_KICK_BAD", false, 1.0f, 0.25f, nullptr);
    factory.KickFinished(ball_);
    kick_states_.Remove(&GameWorld::TriggerCurve);
    return;
  }
  ++curve_count_;
  const VyrVector3 velocity_change = after_touch_.GetVelocityChange(kick_time_, tick.dt);
  const VyrVector3 force = after_touch_.GetForce(kick_time_, tick.dt);
  // Near the end the rebuild must cover the rest of the flight, as none follows it. With a
  // duration of 1.0, a kick time of 0.7 gives the short horizon and 0.85 the long one; an
  // aftertouch shorter than 0.2 s gets the long one from the start.
  const float horizon = duration < kick_time_ + kCurveEndWindow ? kLongCurveHorizon : kShortCurveHorizon;
  factory.CurveBall(simulation_, ball_, wind_ * 0.5f, force, velocity_change, horizon);
  simulation_.UpdateHeavyCurve(ball_, force);
}

void GameWorld::ConversionCheck(const TickInfo&) {
  // Only the step from the pitch side to behind the line counts. A ball at exactly 0 has not
  // crossed yet, but counts on the next frame if it then goes below. Where on the line it crosses
  // is left to IsGoalBound.
  if (!(ball_.GetPosition().z < 0.0f && last_z_ >= 0.0f)) return;
  ball_.last_event_position = ball_.GetPosition();
  goal_line_crossed_ = true;
  if (simulation_.IsGoalBound()) {
    GoalConverted();
  } else {
    // Only the sound is played here; the miss itself is raised by KickFinished, when the tracker
    // still has no result.
    SOUND_KICK_MISS.PlayRandomVariation();
  }
  kick_states_.Remove(&GameWorld::ConversionCheck);
}

void GameWorld::TriggerKickFinished(const TickInfo& tick) {
  // Advanced before the hold check, so the aftertouch window keeps running while the owner holds
  // the kick open.
  kick_time_ += tick.dt;
  if (kick_hold_) return;
  if (kick_timed_out_) {
    GoalMissed();
    kick_states_.Remove(&GameWorld::TriggerKickFinished);
    RaiseTrackerRecord(kick_finished_event_);
  }
  // With a last node at 3.0 s the kick times out after 5.0 s; with no valid node, after 2.0 s.
  const bool timed_out = kick_time_ > FlightSeconds(ball_.GetBuffer()) + kFlightTimeOut;
  // KickFinished must stay behind the other test: it has side effects, raising the miss and
  // running down the delay, which may only happen once the flight is over.
  if ((timed_out || IsFlightOver(tick)) && KickFinished(tick)) {
    if (timed_out) {
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN,
                  "GameWorld: the kick ended %.1f s after its flight's last node",
                  static_cast<double>(kFlightTimeOut));
    }
    kick_states_.Remove(&GameWorld::TriggerKickFinished);
  }
}

bool GameWorld::IsFlightOver(const TickInfo& tick) const {
  const Kx8BallExtrapolationNode* before = tick.before;
  // Without a node there is nothing to judge, which leaves the time-out in TriggerKickFinished to
  // end the kick.
  if (before == nullptr) return false;
  VyrVector3 velocity;
  if (tick.after != nullptr) {
    const float span = tick.after->time - before->time;
    // Interpolates to the ball's time: nodes at 1.0 and 1.2 with the ball at 1.05 give 0.25. The
    // span check avoids dividing by zero when two nodes share a time.
    const float blend = span > 0.0f ? (ball_.time - before->time) / span : 0.0f;
    velocity = before->velocity + (tick.after->velocity - before->velocity) * blend;
  }
  const float speed = before->velocity.Magnitude();
  const float duration = after_touch_.GetDuration();
  const bool goal_bound = simulation_.IsGoalBound();
  // A goal-bound ball is given more room: it plays on after touching a blocker, and the overrun
  // ends it only if it is travelling backward. For other balls, an aftertouch of 0.5 s means an
  // end after 1.5 s.
  return (simulation_.HitBlocker() && !goal_bound) || (simulation_.HitCrossbar() && velocity.y > 0.0f) ||
         speed == 0.0f || before->next == nullptr || goal_line_crossed_ ||
         (kick_time_ > duration + kFlightOverrun && !goal_bound) ||
         (kick_time_ > duration + kFlightOverrun && goal_bound && IsBallTravellingBackward()) ||
         std::fabs(ball_.GetPosition().x) > kSideLimit;
}

bool GameWorld::IsBallTravellingBackward() const {
  // Measured from the origin, which lies on the goal line: a ball kicked from 20 units away counts
  // as travelling backward beyond 23.
  return ball_.GetPosition().Magnitude() > ball_.kick_position.Magnitude() + kBackwardMargin;
}

// Called each frame once the flight is over, until it returns true. While the tracker is undecided
// every call raises the miss again, so a listener has to settle the result before the delay can
// start.
bool GameWorld::KickFinished(const TickInfo& tick) {
  if (!owner_.GetGoalTracker().IsResultDecided()) {
    GoalMissed();
    return false;
  }
  // Also runs down while a glory shot holds the kick, so a long shot can use up the whole delay.
  finish_delay_ -= tick.dt;
  if (!glory_cam_.IsInTriggerZone(ball_.GetPosition())) glory_cam_.Expire(kGloryExpireNow);
  if (glory_cam_.IsEnabled() && !glory_cam_.ShouldExpire()) {
    if (ball_.GetPosition().z > 0.0f) glory_cam_.Expire(kGloryExpireBehindLine);
    return false;
  }
  if (finish_delay_ > 0.0f) return false;
  const VyrVector3 position = ball_.GetPosition();
  SoundResourcePlayer::Play("SOUND_BALL_BOUNCE", false, 1.0f, 1.0f, &position);
  // The dead ball takes over the flight where the live ball stands, so this has to come before
  // ball_.time is overwritten below.
  dead_ball_.SetBuffer(ball_.GetBuffer());
  dead_ball_.time = ball_.time;
  dead_ball_.net_face = ball_.net_face;
  dead_ball_.goal_side = ball_.goal_side;
  dead_ball_.in_net = ball_.in_net;
  ball_.hidden = true;
  ball_.time = 100.0f;
  dead_ball_alpha_ = 0.0f;
  RaiseTrackerRecord(kick_finished_event_);
  return true;
}

void GameWorld::GoalConverted() {
  SOUND_KICK_CONVERTED.PlayRandomVariation();
  goal_converted_event_(GetKickInfo());
  // The two awards are independent; one goal can earn both.
  if (simulation_.IsHeavyCurve()) VyrZuraDuzav::AwardAchievement("357954");
  if (simulation_.HitPost()) VyrZuraDuzav::AwardAchievement("357904");
  RaiseTrackerRecord(tracker_info_event_);
}

void GameWorld::GoalMissed() {
  // Hitting the post or crossbar counts as a close miss even when the simulation reports no near
  // miss.
  if (simulation_.IsNearMiss() || simulation_.HitPost() || simulation_.HitCrossbar())
    SoundResourcePlayer::Play("SOUND_KICK_JUST_MISSED", false, 1.0f, 1.0f, nullptr);
  goal_missed_event_(GetKickInfo());
  RaiseTrackerRecord(tracker_info_event_);
}
