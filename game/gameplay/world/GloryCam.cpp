// GloryCam: enabling, the canned shot's choice and playback, and expiry.
#include "game/gameplay/world/GloryCam.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/frontend/common/UpdateTime.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/GameWorldOwner.h"

namespace {

// Runs one slow-motion shot at a time over a model that holds the canned cameras. PickCannedCam
// must name a camera before ApplyCannedCam can bind it, and SetEnabled resets the timers and slows
// the owner's game time. Tick then advances the camera's frame, watches the ball and starts the
// expiry timer, which ShouldExpire reads. Nothing here ends the shot by itself: the caller has to
// ask ShouldExpire and call SetEnabled(false).
constexpr float kGloryDegreesPerRadian = 57.29578f;
// The shot ends once the ball is this far behind the goal line.
constexpr float kFarBehindLine = -12.0f;

}  // namespace

// A missing model is logged and the object stays usable.
GloryCam::GloryCam(GameWorld& world) : world_(world), canned_cameras_(std::make_unique<QexPowerVRModel>(0)) {
  if (!canned_cameras_->SetModel("goal_camera"))
    VyrLog::Msg(LOGCHANNEL_CAMERA, LOGTYPE_WARN, "GloryCam: model goal_camera is missing");
  // Authored in centimetres like every pitch model.
  canned_cameras_->SetScale(VyrVector3(kModelScale, kModelScale, kModelScale));
}

GloryCam::~GloryCam() = default;

// The stored value true means off. The override skips that setting but doesn't lift a block.
bool GloryCam::CanTurnOn() const {
  return !blocked_ && (setting_override_ || !IPhoneApplication::GetStoredBoolForKey(kSettingKey));
}

// Asking for the state already in force returns early, so a second enable can't restart the timers
// of a running shot.
void GloryCam::SetEnabled(bool on) {
  if (on && !CanTurnOn()) return;
  if (blocked_ || on == enabled_) return;
  enabled_ = on;
  GameWorldOwner& owner = world_.GetOwner();
  if (on) {
    force_expiring_ = false;
    expiry_timer_ = -1.0f;
    total_time_ = 0.0f;
    // Tick compares the ball with this position; one left from an earlier shot could look like a
    // ball coming back.
    last_ball_position_ = world_.GetBall().GetPosition();
    // Current and target scale get the same value, so no earlier target stays in force.
    owner.SetGameTimeScale(kSlowMotion);
    owner.SetTargetGameTimeScale(kSlowMotion);
  } else {
    owner.SetGameTimeScale(1.0f);
    owner.SetTargetGameTimeScale(1.0f);
  }
}

// Snaps the kick's angle to steps of 30 degrees: 15, 45, 75, 105 and so on. A kick from (-10, 0,
// 10) has angle 45, plus 90 is 135, k = 4 and the result 135. Side r must end above 90 and side l
// below, so the same kick gives camera135r or, on the left, camera75l. A side direction of x = 0
// counts as left.
VyrString GloryCam::CannedCameraName(const VyrVector3& kick_position, const VyrVector3& side_direction) {
  const float angle = std::atan2(-kick_position.x, kick_position.z);
  const char side = side_direction.x > 0.0f ? 'r' : 'l';
  const float k =
      std::floor((std::fabs(angle + std::numbers::pi_v<float> / 2) - std::numbers::pi_v<float> / 12) /
                     (std::numbers::pi_v<float> / 6) +
                 0.5f);
  int degrees = static_cast<int>(std::floor(
      0.5f + (std::numbers::pi_v<float> / 12 + k * std::numbers::pi_v<float> / 6) * kGloryDegreesPerRadian));
  if (side == 'r' && degrees <= 89) degrees = 135;
  if (side == 'l' && degrees > 90) degrees = 75;
  return VyrString(0, "camera%d%c", degrees, side);
}

void GloryCam::PickCannedCam(const VyrVector3& kick_position, const VyrVector3&,
                             const VyrVector3& side_direction) {
  canned_camera_name_ = CannedCameraName(kick_position, side_direction);
}

bool GloryCam::ApplyCannedCam() { return canned_cameras_->BindCamera(canned_camera_name_); }

void GloryCam::TickCannedCam(const UpdateTime&) {
  // At 30 frames a second, 1.5 seconds show frame 45; after 3 seconds the camera rests on frame
  // 90.
  canned_cameras_->SetFrame(std::clamp(total_time_ * kCannedFramesPerSecond, 0.0f, kLastCannedFrame));
}

// The frame is set before time is added, so a shot begins on frame 0. The timer stays at -1 until
// the ball is behind the line, moves back or lies in the net; from the following tick it counts,
// and normal speed is requested while the ball is behind or returning.
void GloryCam::Tick(const UpdateTime& time) {
  TickCannedCam(time);
  const float dt = time.components[0].scaled_time;
  total_time_ += dt;
  if (expiry_timer_ >= 0.0f) expiry_timer_ += dt;
  const Ball& ball = world_.GetBall();
  const VyrVector3& b = ball.GetPosition();
  const bool behind_or_returning = b.z < 0.0f || b.z > last_ball_position_.z;
  if (expiry_timer_ < 0.0f) {
    if (behind_or_returning || ball.in_net) expiry_timer_ = 0.0f;
    last_ball_position_ = b;
    return;
  }
  if (behind_or_returning) world_.GetOwner().SetTargetGameTimeScale(1.0f);
  last_ball_position_ = b;
}

// Height is ignored and z has no lower limit, so a ball behind the goal line still counts as
// inside.
bool GloryCam::IsInTriggerZone(const VyrVector3& point) const {
  return std::fabs(point.x) <= trigger_zone_.x && point.z <= trigger_zone_.z;
}

// Once Tick has started the timer at 0, the shot has one more second of scaled time; the limit on
// total time catches a ball that never triggers it.
bool GloryCam::ShouldExpire() const {
  return world_.GetBall().GetPosition().z < kFarBehindLine || expiry_timer_ > 1.0f ||
         total_time_ > kLongestShot;
}

void GloryCam::Expire(float d) {
  if (force_expiring_) return;
  force_expiring_ = true;
  expiry_timer_ = 1.0f + d;
  VyrLog::Debug("GloryCam::Expire Force-expiring the glory cam in %f seconds", 1.0f + d);
}
