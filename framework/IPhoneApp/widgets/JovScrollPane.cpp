// JovScrollPane: tracking the finger, the drag, the glide, the spring-back and the bar.
#include "framework/IPhoneApp/widgets/JovScrollPane.h"

#include <cmath>

#include "framework/IPhoneApp/functors/JovPositionFunctor.h"
#include "framework/IPhoneApp/widgets/JovScrollBar.h"
#include "framework/IPhoneApp/widgets/JovTouchInput.h"

// Scrolls one content child along an axis by moving its position. Each Tick runs the children
// first, then ProcessInput, which either follows the tracked touch or glides, and last the bar's
// Notify. Drag, glide and spring-back all act on the content's position: velocity_ carries the
// glide, while a position functor on the content carries the spring-back. touch_.id of -1 means no
// finger is tracked, and that decides which path a frame takes.
JovScrollPane::JovScrollPane(bool vertical) : vertical_(vertical) {}

float JovScrollPane::RangeMin() const {
  if (content_ == nullptr) return 0.0f;
  return vertical_ ? PaneLength() : PaneLength() - ContentLength();
}

float JovScrollPane::RangeMax() const {
  if (content_ == nullptr) return 0.0f;
  // Vertical pane 300 with content 900 ranges from 300 to 900; the same lengths horizontally range
  // from -600 to 0.
  return vertical_ ? ContentLength() : 0.0f;
}

void JovScrollPane::Tick(float dt) {
  const std::weak_ptr<const void> alive = Lifetime();
  JovObject::Tick(dt);
  if (alive.expired()) return;  // a button inside deleted the screen
  // The null test must come before ContentLength, which reads the content.
  if (!enabled_ || content_ == nullptr || PaneLength() > ContentLength()) return;
  ProcessInput(dt);
  if (scroll_bar_ != nullptr) scroll_bar_->Notify(*this, *content_);
}

void JovScrollPane::AddObject(JovObject* child) {
  // Set before the position is computed, since ScrollParameterToPosition returns zero without
  // content.
  content_ = child;
  JovObject::AddObject(child);
  child->SetAlignment(vertical_ ? VyrVector3(0.5f, 1.0f, 0.0f) : VyrVector3(0.0f, 0.5f, 0.0f));
  child->SetPosition(ScrollParameterToPosition(0.0f));
}

void JovScrollPane::RemoveObject(JovObject* child) {
  if (child == nullptr || child != content_) return;
  content_ = nullptr;
  JovObject::RemoveObject(child);
}

void JovScrollPane::RemoveAllObjects() {
  content_ = nullptr;
  scroll_bar_ = nullptr;
  JovObject::RemoveAllObjects();
}

void JovScrollPane::Enable() {
  enabled_ = true;
  JovObject::Enable();
}

void JovScrollPane::Disable() {
  enabled_ = false;
  // With the count at 0, a finger already down after the next Enable counts as a new arrival if
  // none is tracked.
  last_touch_count_ = 0;
  JovObject::Disable();
}

VyrVector3 JovScrollPane::ScrollParameterToPosition(float t) const {
  if (content_ == nullptr) return VyrVector3::ZERO;
  const float clamped = std::fmin(std::fmax(t, 0.0f), 1.0f);
  const VyrVector3& at = content_->GetPosition();
  if (vertical_) return {at.x, (1.0f - clamped) * GetDimensions().y, 0.0f};
  return {clamped * (GetDimensions().x - content_->GetDimensions().x), at.y, 0.0f};
}

void JovScrollPane::SetScrollPosition(const VyrVector3& delta) {
  if (content_ == nullptr) return;
  VyrVector3 position = content_->GetPosition();
  Along(position) += Along(delta);
  content_->SetPosition(position);
}

void JovScrollPane::AddScrollBar(const VyrString& top, const VyrString& middle, const VyrString& bottom,
                                 float inset) {
  if (scroll_bar_ != nullptr) {
    // The base version is needed, as the pane's own RemoveObject ignores everything but the
    // content.
    JovObject::RemoveObject(scroll_bar_);
    delete scroll_bar_;
  }
  scroll_bar_ = new JovScrollBar(top, middle, bottom);
  // The pane's own AddObject would make the bar the content.
  JovObject::AddObject(scroll_bar_);
  scroll_bar_->Initialise(*this, inset);
}

void JovScrollPane::ProcessInput(float dt) {
  // Kept above zero because the release velocity divides by it.
  if (dt > 0.0f) last_positive_dt_ = dt;
  const int count = JovTouchInput::Count();
  if (touch_.id == -1) {
    // A second finger never takes over: only a touch that arrives while none is tracked counts.
    if (count > last_touch_count_) TrackNewTouch(count);
  } else {
    FollowTrackedTouch();
  }
  // Tested again rather than in an else, so a finger released just now starts its glide in the
  // same frame.
  if (touch_.id == -1) Glide(dt);
  last_touch_count_ = count;
}

void JovScrollPane::TrackNewTouch(int count) {
  const QexUITouch& newest = JovTouchInput::At(count - 1);
  const VyrVector3 point = JovTouchInput::ScreenPoint(newest);
  // ProcessInput stores the count even after a miss, so a touch that began outside is not picked
  // up by sliding in; only a rise in the count brings another try.
  if (!JovTouchInput::Hits(*this, point)) return;
  velocity_ = VyrVector3::ZERO;
  touch_ = TouchInfo{};
  touch_.id = newest.id;
  touch_.start = touch_.previous = touch_.current = point;
  // The finger catches the content: a spring-back stops where it is.
  content_->RemoveAllFunctors();
}

void JovScrollPane::FollowTrackedTouch() {
  const int index = JovTouchInput::Find(touch_.id);
  if (index >= 0) {
    touch_.previous = touch_.current;
    touch_.current = JovTouchInput::ScreenPoint(JovTouchInput::At(index));
    if (!touch_.moved) {
      // Distance is measured from the start, but the content moves only by the latest step: two
      // steps of 6 pass the threshold of 10 at 12, and the content moves 6.
      if ((touch_.current - touch_.start).Magnitude() <= drag_threshold_) return;
      touch_.moved = true;
    }
    const VyrVector3 delta = touch_.current - touch_.previous;
    SetScrollPosition(delta);
    CheckPosition(Along(delta));
    return;
  }
  // The finger lifted.
  if (!CheckBounds()) {
    // Speed over the last frame alone: 10 units in 1/60 s gives 600 units per second.
    velocity_ = (touch_.current - touch_.previous) / last_positive_dt_;
    (vertical_ ? velocity_.x : velocity_.y) = 0.0f;
    velocity_.z = 0.0f;
    CheckVelocity();
  }
  touch_ = TouchInfo{};
}

void JovScrollPane::Glide(float dt) {
  if (velocity_.Magnitude() <= kGlideSpeed) {
    // Reached on every slow frame without a finger; the functor test in CheckBounds keeps it from
    // starting a second spring-back.
    CheckBounds();
    return;
  }
  SetScrollPosition(velocity_ * dt);
  // Each component slows by its deceleration and stops rather than turn back.
  const auto slow = [dt](float& v, float deceleration) {
    // At 1000 units/s² and a step of 0.02 s, 600 drops to 580; with a step of 0.1 s, 60 would pass
    // zero and becomes 0.
    const float remaining = std::fabs(v) - dt * deceleration;
    v = remaining > 0.0f ? std::copysign(remaining, v) : 0.0f;
  };
  slow(velocity_.x, deceleration_.x);
  slow(velocity_.y, deceleration_.y);
  slow(velocity_.z, deceleration_.z);
}

void JovScrollPane::CheckPosition(float delta) {
  const float p = Along(content_->GetPosition());
  if (p >= RangeMin() && p <= RangeMax()) return;
  VyrVector3 position = content_->GetPosition();
  // The full delta has already been applied: with a lower end of 300, a move of -10 from 300 to
  // 290 is corrected to 295.
  Along(position) -= 0.5f * delta;
  content_->SetPosition(position);
}

bool JovScrollPane::CheckBounds() {
  // A spring-back already runs (or was started this frame).
  if (content_->GetNumberOfFunctors() > 0 || content_->GetNumberOfPendingFunctors() > 0) return false;
  const float p = Along(content_->GetPosition());
  const float low = RangeMin();
  const float high = RangeMax();
  if (p >= low && p <= high) return false;
  const float target = p < low ? low : high;
  VyrVector3 destination = content_->GetPosition();
  Along(destination) = target;
  // 140 units outside takes 0.4 s; 35 units would take 0.1 s and is raised to the 0.2 s minimum.
  const float time = std::fabs(p - target) / kSpringSpeed;
  content_->AddFunctor(
      new JovPositionFunctor(destination, time > kSpringMinimumTime ? time : kSpringMinimumTime, 0.0f));
  // Otherwise Glide would keep moving the content against the functor.
  velocity_ = VyrVector3::ZERO;
  return true;
}

void JovScrollPane::CheckVelocity() {
  const float v = Along(velocity_);
  const float d = Along(deceleration_);
  if (v == 0.0f || d <= 0.0f) return;
  // Under constant deceleration the glide comes to rest v²/2d further on.
  const float p = Along(content_->GetPosition());
  // v * |v| keeps the direction: 600 units/s at a deceleration of 1000 stops 180 further on, -600
  // stops 180 back.
  const float stop = p + v * std::fabs(v) / (2.0f * d);
  const float low = RangeMin();
  const float high = RangeMax();
  if (stop >= low && stop <= high) return;
  const float bound = stop > high ? high : low;
  // The same formula solved for speed: with 80 units left to the end, sqrt(2 * 1000 * 80) = 400
  // units/s.
  Along(velocity_) = std::copysign(std::sqrt(2.0f * d * std::fabs(bound - p)), v);
}
