// JovBaseButtonBehaviour: what buttons and toggles share: each enabled frame the first touch (in the
// input adapter's order) whose point lies in the button object's box makes the button active, and
// no such touch makes it inactive; the subclass reacts to the change in SetActive (images, the
// press-scale feedback, the delegate's ButtonPressed and ButtonReleased with the button id).
//
// Neither the object nor the delegate is owned; the behaviour belongs to the object.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/widgets/JovBaseBehaviour.h"

class JovObject;
class JovObjectDelegate;

class JovBaseButtonBehaviour : public JovBaseBehaviour {
 public:
  // `delegate` may be null.
  JovBaseButtonBehaviour(JovObject* object, JovObjectDelegate* delegate, int button_id)
      : object_(object), delegate_(delegate), button_id_(button_id) {}

  void Tick(float dt) override;
  void Enable() override { enabled_ = true; }
  // Forces the inactive state when the button was enabled.
  void Disable() override;
  // Moves the button to `active`, pressed by the touch `touch_id` (−1 for none).
  virtual void SetActive(bool /*active*/, int /*touch_id*/) {}

  bool IsEnabled() const { return enabled_; }
  bool IsActive() const { return active_; }
  bool PressedThisFrame() const { return pressed_this_frame_; }
  bool ReleasedThisFrame() const { return released_this_frame_; }
  int GetTouchID() const { return touch_id_; }
  int GetButtonID() const { return button_id_; }
  JovObjectDelegate* GetDelegate() const { return delegate_; }
  void SetPressedScale(const VyrVector3& scale) { pressed_scale_ = scale; }
  void SetReleasedScale(const VyrVector3& scale) { released_scale_ = scale; }
  void SetScaleTime(float seconds) { scale_time_ = seconds; }

 protected:
  // The press began: flags, touch, the delegate's ButtonPressed, the scale towards the pressed scale.
  void BeginPress(int touch_id);
  // The press ended: the scale back. True when the pressing touch has lifted (a click), false when
  // the finger is still down (it slid off).
  bool EndPress();
  // A click: the flag and the delegate's ButtonReleased.
  void ReportClick();
  // Replaces the object's functors with one scale change to `scale`.
  void ScaleTo(const VyrVector3& scale);

  bool enabled_ = true;
  bool active_ = false;
  bool pressed_this_frame_ = false;
  bool released_this_frame_ = false;
  VyrVector3 pressed_scale_{1.1f, 1.1f, 1.0f};
  VyrVector3 released_scale_{1.0f, 1.0f, 1.0f};
  float scale_time_ = 0.05f;
  int touch_id_ = -1;
  JovObject* object_;
  JovObjectDelegate* delegate_;
  int button_id_;
};
