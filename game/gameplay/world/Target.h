// Target: the circular target of target practice, a level object (type 4) that faces the kicker in
// the goal plane. A ball within its radius (plus the ball's) in x-y strikes it; within a third of
// its radius it is a bullseye. A strike spins the disc about the impact while its 0.5 s flash fades;
// a bullseye, once the target is disabled, plays the model's 16-frame break. A moving target
// travels inside its rectangle, pausing 0.4 s when it turns at a side (x) and turning at once at the
// top or bottom (y). Disabled, it neither moves nor reports hits.
//
// Axes: the world's, metres; the rectangle's top is its upper y bound and its left the lower x.
// The world's object list owns targets. Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrRect.h"
#include "framework/GameCore3D/objects/GameObject.h"
#include "game/gameplay/events/ScoredTarget.h"

struct GameObjectDef;

class Target : public GameObject, public ScoredTarget {
 public:
  static constexpr int kObjectType = 4;
  static constexpr float kBallRadius = 0.11f;
  static constexpr float kDefaultRadius = 2.0f;
  static constexpr float kDefaultScale = 0.04f;
  static constexpr float kFlashTime = 0.5f;
  static constexpr float kSpinRate = 18.0f;       // rad/s per metre of offset
  static constexpr float kSpinDeceleration = 4.0f;  // rad/s each second
  static constexpr float kMinSpin = 0.005f;
  static constexpr float kSidePause = 0.4f;
  static constexpr float kFramesPerSecond = 30.0f;
  static constexpr float kLastFrame = 15.0f;

  // Placed as `definition` says, radius 2, scale 0.04, enabled, no movement.
  explicit Target(const GameObjectDef& definition);

  void Tick(float dt) override;
  // The model with back faces drawn too.
  void DrawTransparency() override;

  // Distance from the centre in the x-y plane (z does not count).
  float GetDistanceTo(const VyrVector3& point) const;
  // Enabled and within reach of a ball at `ball`: the disc spins and flashes; true.
  bool CollisionCheck(const VyrVector3& ball);
  // Enabled and within a third of the radius (plus the ball's): the spin stops; true.
  bool BullseyeCollisionCheck(const VyrVector3& ball);
  // Spins the disc about the point struck.
  void Spin(const VyrVector3& point);
  // Moves inside `rect` along `direction` at `speed` (m/s), from the current position, at once.
  void SetMoveAttributes(const VyrRect<float>& rect, const VyrVector3& direction, float speed);
  // Enabling shows the model afresh; disabling after a bullseye plays the break.
  void SetEnabled(bool enabled);
  void ResetModel();

  int GetOwningPlayer() const override { return player_; }
  float GetMovementSpeed() const override { return speed_; }

  void SetRadius(float radius) { radius_ = radius; }
  float GetRadius() const { return radius_; }
  bool IsEnabled() const { return enabled_; }
  bool WasBullseyeHit() const { return bullseye_hit_; }
  float GetFrame() const { return frame_; }
  float GetFlash() const { return flash_; }
  float GetPause() const { return pause_; }
  const VyrVector3& GetDirection() const { return direction_; }
  const VyrVector3& GetAngularVelocity() const { return angular_velocity_; }
  const VyrVector3& GetRotation() const { return rotation_; }
  const VyrRect<float>& GetMoveRectangle() const { return move_rect_; }

  // Target practice's figures for the target's size.
  float hit_time_bonus = 0.0f;
  float bullseye_time_bonus = 0.0f;
  int value = 0;

 private:
  void Move(float dt);
  void Animate(float dt);
  void TickSpin(float dt);

  float radius_ = kDefaultRadius;
  bool enabled_ = true;
  bool bullseye_hit_ = false;
  float frame_ = 0.0f;
  float frame_speed_ = 1.0f;
  float flash_ = -1.0f;
  VyrRect<float> move_rect_;
  float speed_ = 0.0f;
  float pause_ = 0.0f;
  VyrVector3 direction_;
  VyrVector3 rotation_;
  VyrVector3 angular_velocity_;
  float last_spin_sound_angle_ = 0.0f;
  int player_ = 0;
};
