// Target: hits, spin, flash, break and movement.
#include "game/gameplay/world/Target.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "game/frontend/resources/GameSounds.h"

namespace {

// Clamps `value` back into [low, high] (low wins when the bounds cross); whether it had left them.
bool Rebound(float& value, float low, float high) {
  // A value exactly on a bound counts as inside, so a target just put back on the edge isn't
  // turned round again.
  if (value > high) {
    value = std::max(high, low);
    return true;
  }
  if (value < low) {
    value = low;
    return true;
  }
  return false;
}

}  // namespace

Target::Target(const GameObjectDef& definition) : GameObject(definition) { scale = kDefaultScale; }

// Depth is left out: hits are judged in the x-y plane.
float Target::GetDistanceTo(const VyrVector3& point) const {
  const float dx = point.x - position.x;
  const float dy = point.y - position.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The flash must start along with the spin, because TickSpin turns the target only while flash_ is
// above zero.
bool Target::CollisionCheck(const VyrVector3& ball) {
  if (!enabled_ || !(GetDistanceTo(ball) < radius_ + kBallRadius)) return false;
  Spin(ball);
  flash_ = kFlashTime;
  return true;
}

// The inner circle is a third of the radius, widened by the ball's. A bullseye cancels the spin,
// so it has to be checked after CollisionCheck, which would start it again. The result is kept for
// SetEnabled.
bool Target::BullseyeCollisionCheck(const VyrVector3& ball) {
  if (!enabled_) return false;
  bullseye_hit_ = GetDistanceTo(ball) < radius_ / 3.0f + kBallRadius;
  if (bullseye_hit_) angular_velocity_ = VyrVector3::ZERO;
  return bullseye_hit_;
}

void Target::Spin(const VyrVector3& point) {
  const VyrVector3 offset = point - position;
  // The axis lies at right angles to the offset: a hit at (1, 0) turns the target about the
  // vertical axis.
  angular_velocity_ = VyrVector3(offset.y, -offset.x, 0.0f) * kSpinRate;
  // Starting at minus a quarter turn makes the first sound come after 90 degrees, the later ones
  // at least 180 apart.
  last_spin_sound_angle_ = -std::numbers::pi_v<float> / 2.0f;
}

void Target::SetMoveAttributes(const VyrRect<float>& rect, const VyrVector3& direction, float speed) {
  move_rect_ = rect;
  direction_ = direction;
  speed_ = speed;
  // A negative pause lets the target move on the next tick.
  pause_ = -1.0f;
}

void Target::SetEnabled(bool enabled) {
  if (enabled) {
    ResetModel();
  } else if (bullseye_hit_) {
    // Disabling after a bullseye runs the model's animation forward instead of leaving it at rest.
    frame_speed_ = 1.0f;
  }
  enabled_ = enabled;
}

void Target::ResetModel() {
  rotation_ = VyrVector3::ZERO;
  angular_velocity_ = VyrVector3::ZERO;
  frame_ = 0.0f;
  frame_speed_ = 0.0f;
  flash_ = -1.0f;
  if (model == nullptr) return;
  model->SetRotation(VyrQuaternion::IDENTITY);
  model->SetFrame(0.0f);
  model->SetColour(VyrColour(1.0f, 1.0f, 1.0f, 1.0f));
}

void Target::Tick(float dt) {
  GameObject::Tick(dt);
  Move(dt);
  Animate(dt);
  TickSpin(dt);
  if (model != nullptr) model->SetFrame(frame_);
}

// Bouncing off a side pauses the target, off the top or bottom it doesn't. In a corner x is
// handled first and y waits for the next move.
void Target::Move(float dt) {
  pause_ -= dt;
  if (pause_ > 0.0f || !enabled_) return;
  position += direction_ * (dt * speed_);
  if (Rebound(position.x, move_rect_.left, move_rect_.right)) {
    pause_ = kSidePause;
    direction_.x = -direction_.x;
  } else if (Rebound(position.y, move_rect_.bottom, move_rect_.top)) {
    direction_.y = -direction_.y;
  }
}

void Target::Animate(float dt) {
  frame_ += dt * frame_speed_ * kFramesPerSecond;
  if (frame_ < 0.0f || frame_ > kLastFrame) {
    // Reaching either end stops the animation on that frame.
    frame_speed_ = 0.0f;
    frame_ = std::clamp(frame_, 0.0f, kLastFrame);
  }
  if (flash_ <= 0.0f) return;
  flash_ -= dt;
  // The square root holds the flash bright and then drops fast: 0.5 seconds left give alpha 1,
  // 0.125 give 0.5. The last step writes 0, which this class keeps until ResetModel.
  const float alpha = flash_ > 0.0f ? std::sqrt(2.0f * flash_) : 0.0f;
  if (model != nullptr) model->SetColour(VyrColour(1.0f, 1.0f, 1.0f, alpha));
}

// Turns are added up in rotation_, whose length is the angle and whose direction is the axis.
void Target::TickSpin(float dt) {
  const float spin = angular_velocity_.Magnitude();
  if (flash_ <= 0.0f || spin <= kMinSpin) return;
  rotation_ += angular_velocity_ * dt;
  const float angle = rotation_.Magnitude();
  if (model != nullptr) {
    VyrQuaternion turn;
    turn.FromAngleAxis(angle, rotation_.Unit());
    model->SetRotation(turn);
  }
  // The spin slows to a stop; it never turns back.
  const float slowed = std::max(spin - kSpinDeceleration * dt, 0.0f);
  angular_velocity_ = angular_velocity_.Unit() * slowed;
  if (angle - last_spin_sound_angle_ > std::numbers::pi_v<float>) {
    // The second argument stays at 1 until the spin falls below a third of kSpinRate, then fades
    // with it.
    SOUND_TARGET_SPIN.PlayRandomVariation(1.0f, std::clamp(slowed * 3.0f / kSpinRate, 0.0f, 1.0f));
    last_spin_sound_angle_ = angle;
  }
}

// A spinning target shows its back, which culling would remove. The earlier state is restored for
// the objects drawn next.
void Target::DrawTransparency() {
  const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
  glDisable(GL_CULL_FACE);
  GameObject::DrawTransparency();
  if (culling) glEnable(GL_CULL_FACE);
}
