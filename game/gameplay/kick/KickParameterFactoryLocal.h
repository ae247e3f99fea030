// KickParameterFactoryLocal: the kicks of the player at the device. It owns a KickTracker and turns
// its gesture into a launch: the power grows with the camera's distance from the goal and with the
// wind, the direction is the mean of the gesture's last (up to three) segments turned from screen
// axes to the camera's facing, every kick rises at 4.5 m/s and spins at 30 rad/s about the
// sideways axis. During the flight the active finger's movement since arming is the aftertouch:
// across the kick line it curves the ball, along it it changes the ball's vertical speed.
//
// The camera is the world's (not owned) and read for its eye position; without one the factory
// kicks from the origin's facing and logs it.
//
// Threads: main thread only.
#pragma once

#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/kick/KickTracker.h"

class KickParameterFactoryLocal : public KickParameterFactory {
 public:
  // Every kick's vertical launch speed, m/s.
  static constexpr float kLift = 4.5f;
  // Spin about the sideways axis, rad/s.
  static constexpr float kSpin = 30.0f;
  static constexpr float kGravity = 9.8f;
  // Gesture segments averaged for the direction.
  static constexpr int kDirectionSegments = 3;
  // Screen units of aftertouch per unit of curve force, and the force's largest magnitude.
  static constexpr float kCurveUnitsPerForce = 50.0f;
  static constexpr float kMaxCurveForce = 10.0f;
  // Screen units of aftertouch along the kick line per m/s² of vertical velocity change.
  static constexpr float kUnitsPerVelocityChange = 8.33f;

  KickParameterFactoryLocal() = default;

  void Tick(float dt) override;
  bool DropTriggered() const override { return false; }
  bool Kicked() override { return tracker_.GetArmed() != 0; }
  void SetEnabled(bool enabled) override { tracker_.SetEnabled(enabled); }
  void ResetKick() override { tracker_.ResetKick(); }
  // Unset unless the kick is armed and its finger still touches; the arguments are not used.
  AfterTouch GetAfterTouch(float kick_time, float dt) override;
  // Simulation::KickBall with GetKickParameters into the ball's buffer; a ball without a buffer is
  // not launched (logged), the parameters are returned all the same.
  Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                          const VyrVector3& wind) override;
  // Simulation::CurveBall with the same arguments.
  void CurveBall(Simulation& simulation, Ball& ball, const VyrVector3& wind, const VyrVector3& curve,
                 const VyrVector3& velocity_change, float horizon) override;
  void Draw(GestureDisplay& display) override { tracker_.Draw(display); }
  VyrVector3 GetScreenKickDirection() override { return screen_kick_direction_; }
  // Keeps the camera and copies the filtered camera's current field of view.
  void SetCameraSystem(CameraSystem* camera, FilteredCamera& filtered_camera) override;
  // Hands the ball's screen position (the camera's projection of `world_position`) to the tracker;
  // nothing without a camera.
  virtual void UpdateBallPosition(const VyrVector3& world_position);

  // The launch: power along the kick direction, lift, spin, wind unchanged, gravity 9.8, and the
  // ball model's position and orientation (the ball's own position without a model).
  Simulation::KickBallParameters GetKickParameters(const Ball& ball, const VyrVector3& wind);
  // Launch speed in m/s: 15 + (d - 10) / 1.6 + 0.5 |wind| / 6, d the camera's horizontal distance
  // from the middle of the goal line.
  float CalculatePowerScaler(const VyrVector3& wind) const;
  // The world direction of the kick (unit, y 0), storing the screen direction; zero before arming.
  VyrVector3 GetKickDirection();
  // 30 rad/s about the camera's sideways axis once armed; zero before.
  VyrVector3 GetKickRotation() const;

  // (v.x, 0, v.y) turned about the world y axis by atan2(facing.x, facing.z).
  static VyrVector3 ScreenToFacingDirection(const VyrVector3& facing, const VyrVector3& v);
  // v itself turned the same way.
  static VyrVector3 ScreenToXYFacingDirection(const VyrVector3& facing, const VyrVector3& v);
  // The curve force of a screen movement `w` (across, along the kick line): -w.x and w.y over 50,
  // capped at magnitude 10, turned to the facing, y dropped.
  static VyrVector3 ScreenCurveToWorldCurve(const VyrVector3& w, const VyrVector3& facing);
  // (0, w.y / 8.33, 0).
  static VyrVector3 ScreenCurveToWorldVelocityChange(const VyrVector3& w);

  const KickTracker& GetTracker() const { return tracker_; }
  KickTracker& GetTracker() { return tracker_; }
  float GetFieldOfView() const { return field_of_view_; }

 private:
  // (camera.x, 0, camera.z); zero without a camera.
  VyrVector3 GetFacing() const;

  KickTracker tracker_;
  CameraSystem* camera_ = nullptr;
  float field_of_view_ = 0.0f;
  VyrVector3 screen_kick_direction_;
};
