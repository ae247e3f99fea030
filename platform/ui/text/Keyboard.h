// ui::Keyboard: the stand-in of the on-screen keyboard and the keeper of the first responder. The
// keyboard is up while the first responder takes text (a TextInput); while it is up, its keys
// (KeyboardView) lie at the top of the first responder's window, where taps type. Its frame is
// in window points (windows keep the portrait bounds), by the screen and the interface orientation
// (StatusBar): on a phone 320 x 216 along the bottom in the portraits and 162 x 480 along a side in
// the landscapes; on a large screen 768 x 264 and 352 x 1024. In landscape right (3) the interface's
// bottom is the window's left edge, in landscape left (4) its right edge; upside down, its top.
//
// Coming up it posts kWillShowNotification at once and kDidShowNotification after kAnimationSeconds
// on the main run loop; going down, kWillHideNotification and kDidHideNotification the same way.
// Each carries the end frame under KeyboardInfo::kFrameEndUserInfoKey and the duration under
// kAnimationDurationUserInfoKey. Focus passing from one text input to another keeps it up, with no
// notice.
//
// Typing (type, pressReturn, deleteBackward) goes to the first responder, from the keys, the
// window's own keyboard and scripts; the text typed is never logged. One per process. Main thread
// only.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/Geometry.h"

namespace ui {

class KeyboardView;
class View;

class Keyboard {
 public:
  static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
  static constexpr const char* kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
  static constexpr double kAnimationSeconds = 0.3;

  static Keyboard& shared();

  // The keyboard's frame in window points for a screen of that size (points) and orientation.
  static Rect frameFor(Size screen, int interfaceOrientation);
  // The frame now: the main screen's, at the status bar's orientation.
  static Rect frame();
  bool isVisible() const { return visible_; }
  // The keys while they are in a window; null otherwise.
  KeyboardView* keysView() const;

  // The first responder; null when none.
  View* firstResponder() const;
  // What View's responder calls use: the view becomes the first responder (the present one resigns
  // first and may refuse), or gives it up.
  bool makeFirstResponder(View& view);
  bool resignFirstResponder(View& view);
  // The view is leaving its superview: the first responder resigns when it is the view or inside it.
  void viewWillLeave(View& view);

  // Keys for the first responder; false when there is none that takes text, or it refused the key.
  bool type(const std::string& text);
  bool pressReturn();
  bool deleteBackward();

 private:
  Keyboard() = default;
  // Brings the keyboard up or down to match the first responder.
  void update();
  void post(const char* name);
  // Lays the keys over the first responder's window (none when it is in no window), or takes them away.
  void showKeys();
  void hideKeys();

  ns::Weak<View> responder_;
  ns::Ref<KeyboardView> keys_;
  bool visible_ = false;
  bool switching_ = false;
};

}  // namespace ui
