// JovToggleBehaviour: the states' visibility and the click that advances them.
#include "framework/IPhoneApp/widgets/JovToggleBehaviour.h"

#include "framework/IPhoneApp/ui/JovObject.h"

// Treats the object's children as states and advances one per click. SetActive, called by the
// base's Tick, shows the current state again and then runs the shared press steps; a click goes
// through SetToggle, which wraps the index and swaps the two states.
JovToggleBehaviour::JovToggleBehaviour(JovObject* object, int initial_index, JovObjectDelegate* delegate,
                                       int button_id)
    : JovBaseButtonBehaviour(object, delegate, button_id), current_(initial_index) {
  DisableChildren();
  SetToggleImageVisible(current_, current_);
}

void JovToggleBehaviour::SetActive(bool active, int touch_id) {
  if (!enabled_) return;
  DisableChildren();
  SetToggleImageVisible(current_, current_);
  if (active == active_) {
    touch_id_ = touch_id;
    return;
  }
  if (active) {
    BeginPress(touch_id);
  } else if (EndPress()) {
    // Advanced before the report, so a delegate that asks GetToggle in ButtonReleased gets the new
    // state.
    SetToggle(current_ + 1);
    ReportClick();
  }
}

void JovToggleBehaviour::SetToggle(int index) {
  const int count = object_->GetNumberOfObjects();
  if (count == 0) return;
  const int previous = current_;
  // The second modulo brings negatives into range: with 3 states, 3 becomes 0 and -1 becomes 2.
  // The zero count was ruled out above, as it would divide by zero.
  current_ = (index % count + count) % count;
  SetToggleImageVisible(current_, previous);
}

void JovToggleBehaviour::SetToggleImageVisible(int shown, int hidden) {
  // Hiding comes first because both indexes may be the same, and that state must end up shown.
  SetStateShown(object_->GetObject(hidden), false);
  SetStateShown(object_->GetObject(shown), true);
}

void JovToggleBehaviour::DisableChildren() {
  for (int i = 0; i < object_->GetNumberOfObjects(); ++i) SetStateShown(object_->GetObject(i), false);
}

void JovToggleBehaviour::SetStateShown(JovObject* state, bool shown) {
  if (state == nullptr) return;
  if (shown) {
    state->Enable();
  } else {
    state->Disable();
  }
  state->SetChildrenActive(shown);
  state->SetVisible(shown, true);
}
