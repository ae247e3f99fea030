// JovButtonBehaviour: the image swap around the shared press and release steps.
#include "framework/IPhoneApp/widgets/JovButtonBehaviour.h"

#include "framework/IPhoneApp/ui/JovObject.h"

// Adds an image swap to the shared press steps. The base's Tick calls SetActive every enabled
// frame, and only a change of state swaps the images and runs BeginPress or EndPress.
JovButtonBehaviour::JovButtonBehaviour(JovObject* object, int normal_index, int pressed_index,
                                       JovObjectDelegate* delegate, int button_id)
    : JovBaseButtonBehaviour(object, delegate, button_id) {
  if (normal_index >= 0) normal_image_ = object->GetObject(normal_index);
  if (pressed_index >= 0) pressed_image_ = object->GetObject(pressed_index);
  if (normal_image_ != nullptr) object->SetDimensions(normal_image_->GetDimensions());
  SetActive(false, -1);
}

void JovButtonBehaviour::SetActive(bool active, int touch_id) {
  // A held finger arrives here each frame; only its id is stored, so the delegate hears one
  // ButtonPressed per press.
  if (active == active_) {
    touch_id_ = touch_id;
    return;
  }
  // Swapped before BeginPress, whose delegate call may delete this behaviour; nothing here may
  // touch members after it.
  ShowPressedImage(active);
  if (active) {
    BeginPress(touch_id);
  } else if (EndPress()) {
    ReportClick();
  }
}

void JovButtonBehaviour::ShowPressedImage(bool pressed) {
  if (normal_image_ == nullptr || pressed_image_ == nullptr) return;
  normal_image_->SetVisible(!pressed, true);
  pressed_image_->SetVisible(pressed, true);
}
