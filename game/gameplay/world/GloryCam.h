// GloryCam: the cinematic shot of a good kick. While it runs, play slows to a quarter of normal
// speed and the view follows one of the canned camera paths of the model "goal_camera", chosen by
// the angle of the kick, until the shot expires (the ball far behind the line, a forced expiry run
// out, or 10 s). The stored setting "settings:glory_cam_off" refuses turning it on.
//
// Shot states:
//   off --SetEnabled(true)--> running, waiting (expiry timer -1)
//   waiting --Tick (ball behind the line, coming back, or in the net)--> counting (timer from 0)
//   running --Expire(d)--> counting from -d (once per shot)
//   running --ShouldExpire / SetEnabled(false)--> off (the world decides)
//
// The world is not owned and must outlive the camera; its owner's time scale is set on enable and
// disable. Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "game/gameplay/world/FilteredCamera.h"

class GameWorld;
class QexPowerVRModel;
struct UpdateTime;

class GloryCam {
 public:
  static constexpr VyrVector3 kDefaultPosition{0.0f, 1.269f, 6.0f};
  // Half-width in x and depth in z of the zone the ball must stay in.
  static constexpr VyrVector3 kDefaultTriggerZone{7.515f, 0.0f, 7.515f};
  static constexpr float kDefaultFieldOfView = 90.0f;
  static constexpr float kSlowMotion = 0.25f;
  static constexpr float kLongestShot = 10.0f;
  static constexpr float kCannedFramesPerSecond = 30.0f;
  static constexpr float kLastCannedFrame = 90.0f;
  static constexpr float kModelScale = 0.01f;
  static constexpr const char* kSettingKey = "settings:glory_cam_off";

  explicit GloryCam(GameWorld& world);
  virtual ~GloryCam();
  GloryCam(const GloryCam&) = delete;
  GloryCam& operator=(const GloryCam&) = delete;

  void SetEnabled(bool on);
  // Whether SetEnabled(true) would be taken: not blocked, and not refused by the stored setting.
  bool CanTurnOn() const;
  bool IsEnabled() const { return enabled_; }
  // The canned camera named for a kick from `kick_position` whose screen direction is
  // `side_direction` (right of centre for x > 0): "camera<degrees><r|l>".
  static VyrString CannedCameraName(const VyrVector3& kick_position, const VyrVector3& side_direction);
  void PickCannedCam(const VyrVector3& kick_position, const VyrVector3& unused,
                     const VyrVector3& side_direction);
  // Binds the view to the named canned camera; false when the model lacks it.
  bool ApplyCannedCam();
  void TickCannedCam(const UpdateTime& time);
  void Tick(const UpdateTime& time);
  bool IsInTriggerZone(const VyrVector3& point) const;
  bool ShouldExpire() const;
  // Ends the shot 1 + d seconds from now; only the first call of a shot counts.
  void Expire(float d);

  void SetPosition(const VyrVector3& position) { position_ = position; }
  void SetFieldOfView(float degrees) { field_of_view_ = degrees; }
  void SetTriggerZone(const VyrVector3& zone) { trigger_zone_ = zone; }
  void SetBlocked(bool blocked) { blocked_ = blocked; }
  void SetSettingOverride(bool override_setting) { setting_override_ = override_setting; }

  const VyrString& GetCannedCameraName() const { return canned_camera_name_; }
  const VyrVector3& GetPosition() const { return position_; }
  float GetFieldOfView() const { return field_of_view_; }
  const VyrVector3& GetTriggerZone() const { return trigger_zone_; }
  float GetExpiryTimer() const { return expiry_timer_; }
  float GetTotalTime() const { return total_time_; }

 private:
  FilteredCamera cameras_[2];
  GameWorld& world_;
  std::unique_ptr<QexPowerVRModel> canned_cameras_;
  VyrString canned_camera_name_;
  bool force_expiring_ = false;
  float expiry_timer_ = -1.0f;
  float total_time_ = 0.0f;
  bool enabled_ = false;
  bool blocked_ = false;
  VyrVector3 last_ball_position_;
  VyrVector3 position_ = kDefaultPosition;
  float field_of_view_ = kDefaultFieldOfView;
  VyrVector3 trigger_zone_ = kDefaultTriggerZone;
  bool setting_override_ = false;
};
