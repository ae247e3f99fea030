// JovUserScrollBehaviour: touch tracking, the drag, the release's end point and the glide.
#include "framework/IPhoneApp/widgets/JovUserScrollBehaviour.h"

#include <algorithm>

#include "framework/IPhoneApp/widgets/JovTouchInput.h"

// Turns touches into the target's motion. Each tick, the input step picks a destination from the
// finger or, on release, from the last drag velocity, and the filter step then moves the target
// towards it. A touch is first watched until its drag measure passes the threshold, then followed
// by id. An id of -1 in the last touch means none is tracked.
JovUserScrollBehaviour::JovUserScrollBehaviour() { position_filter_.Set(VyrVector3::ZERO); }

// Needs a non-null target. Filter, destination and drag origin all take its position, so the next
// tick does not pull it towards an older place.
void JovUserScrollBehaviour::SetTarget(JovObject* target) {
  target_ = target;
  position_filter_.Set(target->GetPosition());
  target_position_ = target->GetPosition();
  start_position_ = target->GetPosition();
}

void JovUserScrollBehaviour::Tick(float dt) {
  if (!enabled_ || target_ == nullptr || control_zone_ == nullptr) return;
  UpdateInput(dt);
  UpdatePosition(dt);
}

void JovUserScrollBehaviour::UpdateInput(float dt) {
  if (dt > 0.0f) last_positive_dt_ = dt;
  dragging_ = false;
  for (int i = 0; i < JovTouchInput::Count(); ++i) {
    const QexUITouch& touch = JovTouchInput::At(i);
    // Only the touch already watched can drag, and from here on it may leave the control zone
    // without ending the drag.
    if (touch.id != last_touch_.id || drag_measure_ <= kDragThreshold) continue;
    dragging_ = true;
    target_->SetChildrenActive(false);
    ContinueTouch(touch, dt);
  }
  if (dragging_) return;

  if (JovTouchInput::Count() > 0) {
    const QexUITouch& touch = JovTouchInput::At(0);
    if (JovTouchInput::Hits(*control_zone_, JovTouchInput::ScreenPoint(touch))) {
      if (last_touch_.id != -1 && dt > 0.0f) {
        const VyrVector3 per_second(static_cast<float>(touch.x - last_touch_.x) / dt,
                                    static_cast<float>(touch.y - last_touch_.y) / dt, 0.0f);
        const float speed = per_second.Magnitude();
        // One point in 1/60 s is 60 points per second, enough to pass 10 at once; dragging begins
        // next frame.
        if (speed > kMinimumSpeed) drag_measure_ += speed;
      }
      // The start moves along until the threshold is passed, so travel before that never shifts
      // the target.
      start_touch_ = touch;
      last_touch_ = touch;
      dragging_ = true;
      return;
    }
  }

  // Must run before the resets below, which clear the velocity and the id. Idle frames skip it,
  // leaving the glide's destination alone.
  if (last_touch_.id != -1) target_position_ = ExtrapolateEndPoint(velocity_ / last_positive_dt_);
  drag_measure_ = 0.0f;
  start_position_ = target_->GetPosition();
  target_->SetChildrenActive(true);
  last_touch_.id = -1;
  start_touch_.id = -1;
  velocity_ = VyrVector3::ZERO;
}

void JovUserScrollBehaviour::ContinueTouch(const QexUITouch& touch, float dt) {
  // Returning before the last touch is stored lets the next positive step measure the whole
  // movement.
  if (dt <= 0.0f) return;
  velocity_ = VyrVector3(static_cast<float>(touch.x - last_touch_.x) * velocity_scaler_.x / dt,
                         static_cast<float>(touch.y - last_touch_.y) * velocity_scaler_.y / dt, 0.0f);
  // Measured from the drag's start, not summed per frame: origin 100, finger 200 to 230, scaler
  // 0.5 gives 115.
  target_position_ = start_position_ + VyrVector3(static_cast<float>(touch.x - start_touch_.x) * velocity_scaler_.x,
                                                  static_cast<float>(touch.y - start_touch_.y) * velocity_scaler_.y,
                                                  0.0f);
  last_touch_ = touch;
}

VyrVector3 JovUserScrollBehaviour::ExtrapolateEndPoint(const VyrVector3& velocity) const {
  VyrVector3 result = target_->GetPosition();
  if (!snap_points_.empty()) {
    result = FindNearestSnapPoint(velocity);
  } else {
    const float speed = velocity.Magnitude();
    // Distance grows with the square of speed: at friction 100, velocity 20 adds 4 and 40 adds 16.
    result += velocity * (speed / friction_);
  }
  return ClampToBounds(result);
}

VyrVector3 JovUserScrollBehaviour::FindNearestSnapPoint(const VyrVector3& direction) const {
  const VyrVector3 unit_direction = direction.Unit();
  const VyrVector3 from = target_->GetPosition();
  // Needs a non-empty list, which the caller checks.
  VyrVector3 choice = snap_points_.back();
  for (const VyrVector3& point : snap_points_) {
    if (unit_direction.Dot((point - from).Unit()) > kSnapCosine) choice = point;
  }
  return choice;
}

VyrVector3 JovUserScrollBehaviour::ClampToBounds(const VyrVector3& point) const {
  const VyrVector3& low = bounds_.corners[0];
  const VyrVector3& high = bounds_.corners[3];
  // The low corner is applied last, so it wins if the corners are reversed; z becomes 0.
  return {std::max(std::min(point.x, high.x), low.x), std::max(std::min(point.y, high.y), low.y), 0.0f};
}

void JovUserScrollBehaviour::UpdatePosition(float /*dt*/) {
  target_->SetPosition(position_filter_.Calc(target_position_));
}
