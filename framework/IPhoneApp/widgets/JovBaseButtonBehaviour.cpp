// JovBaseButtonBehaviour: the hit test of the frame's touches and the press and release steps the
// button and the toggle share.
#include "framework/IPhoneApp/widgets/JovBaseButtonBehaviour.h"

#include "framework/IPhoneApp/functors/JovScaleFunctor.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"
#include "framework/IPhoneApp/widgets/JovTouchInput.h"

// Turns the frame's touches into SetActive calls and supplies the steps a subclass runs when the
// state changes. Tick clears the one-frame flags, then calls SetActive with the first touch that
// hits the object, or with none. The subclass compares that with active_ and calls BeginPress, or
// EndPress and then ReportClick for a click.
void JovBaseButtonBehaviour::Tick(float /*dt*/) {
  if (!enabled_) return;
  pressed_this_frame_ = false;
  released_this_frame_ = false;
  for (int i = 0; i < JovTouchInput::Count(); ++i) {
    const QexUITouch& touch = JovTouchInput::At(i);
    if (JovTouchInput::Hits(*object_, JovTouchInput::ScreenPoint(touch))) {
      SetActive(true, touch.id);
      return;
    }
  }
  SetActive(false, -1);
}

void JovBaseButtonBehaviour::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  SetActive(false, -1);
}

void JovBaseButtonBehaviour::BeginPress(int touch_id) {
  active_ = true;
  pressed_this_frame_ = true;
  touch_id_ = touch_id;
  const std::weak_ptr<const void> button_alive = object_->Lifetime();
  if (delegate_ != nullptr) delegate_->ButtonPressed(button_id_);
  if (button_alive.expired()) return;  // the delegate deleted the button, and this behaviour with it
  ScaleTo(pressed_scale_);
}

bool JovBaseButtonBehaviour::EndPress() {
  active_ = false;
  ScaleTo(released_scale_);
  // Find gives -1 once the touch has left the table, so a finger that only slid off yields false.
  return JovTouchInput::Find(touch_id_) < 0;
}

void JovBaseButtonBehaviour::ReportClick() {
  released_this_frame_ = true;
  if (delegate_ != nullptr) delegate_->ButtonReleased(button_id_);
}

void JovBaseButtonBehaviour::ScaleTo(const VyrVector3& scale) {
  // A press scale still running is removed first, so that a quick release does not leave two
  // functors pulling the scale different ways.
  object_->RemoveAllFunctors();
  object_->AddFunctor(new JovScaleFunctor(scale, scale_time_, 0.0f, JovBaseFunctor::kOnce));
}
