// KickParameterFactoryLocal: from gesture to launch and aftertouch.
#include "game/gameplay/kick/KickParameterFactoryLocal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "framework/GameCore3D/camera/CameraSystem.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/FilteredCamera.h"

namespace {

// Camera distance at which a kick has its base power, m, and the power it has there, m/s.
constexpr float kBaseDistance = 10.0f;
constexpr float kBasePower = 15.0f;
// Metres of camera distance per extra m/s.
constexpr float kDistancePerPower = 1.6f;
// Wind speed (m/s) that adds half a metre per second.
constexpr float kWindPerHalfPower = 6.0f;

// A turn about the vertical alone, by the angle of facing from the z axis. The length of facing
// does not matter, and a zero vector gives angle 0, so no turn.
VyrQuaternion FacingRotation(const VyrVector3& facing) {
  VyrQuaternion rotation;
  rotation.FromAngleAxis(std::atan2(facing.x, facing.z), VyrVector3::Y_AXIS);
  return rotation;
}

VyrVector3 WithoutZ(const QexUITouch& touch) {
  return VyrVector3(static_cast<float>(touch.x), static_cast<float>(touch.y), 0.0f);
}

}  // namespace

void KickParameterFactoryLocal::Tick(float dt) { tracker_.Tick(dt); }

void KickParameterFactoryLocal::SetCameraSystem(CameraSystem* camera, FilteredCamera& filtered_camera) {
  camera_ = camera;
  // The angle is copied, so a later change of the camera's field of view reaches the kick
  // direction only when this is called again.
  field_of_view_ = filtered_camera.GetFieldOfView();
}

void KickParameterFactoryLocal::UpdateBallPosition(const VyrVector3& world_position) {
  if (camera_ == nullptr) return;
  VyrVector3 screen = camera_->WorldToScreenCoordinates(world_position);
  screen.z = 0.0f;
  tracker_.SetScreenSpaceBallPosition(screen);
}

// The vector from the world origin to the camera, flattened to the ground. Its direction orients
// kicks and curves, and its length is the distance that sets the power, so it must not be
// normalised here.
VyrVector3 KickParameterFactoryLocal::GetFacing() const {
  if (camera_ == nullptr) return VyrVector3::ZERO;
  const VyrVector3& eye = camera_->GetPosition();
  return VyrVector3(eye.x, 0.0f, eye.z);
}

// Lays a screen vector on the ground: screen y goes into world z and the height is 0 before the
// turn. ScreenToXYFacingDirection instead keeps y as height.
VyrVector3 KickParameterFactoryLocal::ScreenToFacingDirection(const VyrVector3& facing, const VyrVector3& v) {
  return FacingRotation(facing).Transform(VyrVector3(v.x, 0.0f, v.y));
}

VyrVector3 KickParameterFactoryLocal::ScreenToXYFacingDirection(const VyrVector3& facing,
                                                                const VyrVector3& v) {
  return FacingRotation(facing).Transform(v);
}

VyrVector3 KickParameterFactoryLocal::ScreenCurveToWorldCurve(const VyrVector3& w, const VyrVector3& facing) {
  VyrVector3 curve(-w.x, w.y, w.z);
  curve /= kCurveUnitsPerForce;
  // The cap applies while y is still present, so movement along the kick line uses up part of the
  // allowed force before y is dropped below. That part acts through
  // ScreenCurveToWorldVelocityChange instead.
  if (curve.Magnitude() > kMaxCurveForce) curve = curve.Unit() * kMaxCurveForce;
  curve = ScreenToXYFacingDirection(facing, curve);
  curve.y = 0.0f;
  return curve;
}

VyrVector3 KickParameterFactoryLocal::ScreenCurveToWorldVelocityChange(const VyrVector3& w) {
  return VyrVector3(0.0f, w.y / kUnitsPerVelocityChange, 0.0f);
}

// At 18 m with a 6 m/s wind this gives 15 + 8 / 1.6 + 0.5 = 20.5 m/s. Below 10 m the middle term
// is negative; without a camera the distance is 0 and the still-air result is 8.75. Only the
// wind's strength counts, not its direction.
float KickParameterFactoryLocal::CalculatePowerScaler(const VyrVector3& wind) const {
  const float distance = GetFacing().Magnitude();
  return kBasePower + (distance - kBaseDistance) / kDistancePerPower +
         0.5f * wind.Magnitude() / kWindPerHalfPower;
}

VyrVector3 KickParameterFactoryLocal::GetKickDirection() {
  if (!Kicked()) return VyrVector3::ZERO;
  const QexGesture& gesture = tracker_.GetGesture();
  VyrVector2 sum;
  int pairs = 0;
  // Walks back from the newest point, so only the end of the stroke sets the direction and an
  // early wobble is ignored. Shorter strokes use the pairs they have.
  for (int i = gesture.GetNumPoints() - 1; i >= 1 && pairs < kDirectionSegments; --i, ++pairs) {
    sum = sum + (gesture.GetPoint(i) - gesture.GetPoint(i - 1));
  }
  VyrVector3 screen;
  if (pairs > 0) screen = VyrVector3(sum.x, sum.y, 0.0f) / static_cast<float>(pairs);
  // With the camera on the positive z axis, an upward stroke becomes negative z, which sends the
  // ball away from the camera.
  screen.y = -screen.y;
  screen.x *= std::atan(field_of_view_ * std::numbers::pi_v<float> / 180.0f * 0.5f);
  // Stored before the turn and before Unit(), so GetScreenKickDirection can differ in length from
  // stroke to stroke. Dividing by the pair count affects this value, not the returned direction.
  screen_kick_direction_ = screen;
  return ScreenToFacingDirection(GetFacing(), screen).Unit();
}

VyrVector3 KickParameterFactoryLocal::GetKickRotation() const {
  if (tracker_.GetArmed() == 0) return VyrVector3::ZERO;
  // The axis lies across the camera's line of sight, whatever the direction of the stroke.
  return ScreenToFacingDirection(GetFacing(), VyrVector3(-kSpin, 0.0f, 0.0f));
}

Simulation::KickBallParameters KickParameterFactoryLocal::GetKickParameters(const Ball& ball,
                                                                            const VyrVector3& wind) {
  const float power = CalculatePowerScaler(wind);
  const VyrVector3 direction = GetKickDirection();
  Simulation::KickBallParameters parameters;
  // The direction lies on the ground, so its y is 0 and the vertical speed comes from kLift alone.
  // Without a taken kick the direction is zero and only the lift remains.
  parameters.velocity = VyrVector3(power * direction.x, kLift + power * direction.y, power * direction.z);
  parameters.spin = GetKickRotation();
  parameters.wind = wind;
  parameters.gravity = kGravity;
  if (const QexPowerVRModel* model = ball.GetModel()) {
    parameters.position = model->GetTranslation();
    parameters.orientation = model->GetRotation();
  } else {
    parameters.position = ball.GetPosition();
  }
  return parameters;
}

Simulation::KickBallParameters KickParameterFactoryLocal::KickBall(Simulation& simulation, Ball& ball,
                                                                   const VyrVector3& wind) {
  if (camera_ == nullptr) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "KickParameterFactoryLocal::KickBall without a camera");
  }
  // Computed before the buffer check, so the caller gets the parameters and the screen direction
  // is updated even when nothing is launched.
  const Simulation::KickBallParameters parameters = GetKickParameters(ball, wind);
  if (ball.GetBuffer() == nullptr) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR,
                "KickParameterFactoryLocal::KickBall: the ball has no flight buffer");
    return parameters;
  }
  simulation.KickBall(parameters, ball.GetBuffer());
  return parameters;
}

void KickParameterFactoryLocal::CurveBall(Simulation& simulation, Ball& ball, const VyrVector3& wind,
                                          const VyrVector3& curve, const VyrVector3& velocity_change,
                                          float horizon) {
  simulation.CurveBall(ball, wind, curve, velocity_change, horizon);
}

// Reads the finger's whole offset from where the kick was armed, not its movement since the last
// frame. A finger held still away from that spot therefore keeps bending the ball, and one that
// has not moved gives no bend. Without a kick history or an active touch the result is a default
// AfterTouch.
AfterTouch KickParameterFactoryLocal::GetAfterTouch(float, float) {
  AfterTouch after_touch;
  const TouchHistory* history = tracker_.GetKickTouchHistory();
  QexUITouch current;
  if (history == nullptr || history->touches.empty() || !tracker_.GetActiveKickTouch(current))
    return after_touch;
  const VyrVector3 first = WithoutZ(history->touches.front());
  const VyrVector3 armed_at = WithoutZ(history->touches.back());
  // The line runs from the first recorded touch to the last. If it points along +x, the turn that
  // brings it to +y takes a movement of (0, 10) to (-10, 0), so bend is judged relative to the
  // stroke rather than the screen.
  const VyrVector3 kick_line = (armed_at - first).Unit();
  // Across the kick line becomes x, along it y.
  const VyrVector3 movement =
      VyrQuaternion::UnitBetween(kick_line, VyrVector3::Y_AXIS).Transform(WithoutZ(current) - armed_at);
  after_touch.Set(ScreenCurveToWorldCurve(movement, GetFacing()), ScreenCurveToWorldVelocityChange(movement));
  return after_touch;
}
