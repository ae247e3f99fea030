// The keyboard's frames and notices, and the first responder.
#include "platform/ui/text/Keyboard.h"

#include <cmath>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/KeyboardInfo.h"
#include "platform/ui/text/KeyboardView.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// Holds the first responder weakly and brings the keyboard into line with it. Taking or giving up
// the role leads to update(), which compares whether the responder takes text with visible_ and,
// on a difference, moves the keys and posts the notices. Typing goes the other way, through the
// responder's TextInput.
constexpr double kLargeScreenWidth = 768;

TextInput* textInputOf(View* view) { return dynamic_cast<TextInput*>(view); }

}  // namespace

Keyboard& Keyboard::shared() {
  static Keyboard keyboard;
  return keyboard;
}

Rect Keyboard::frameFor(Size screen, int interfaceOrientation) {
  // The shorter side decides, so a size of 480 x 320 counts as a phone just as 320 x 480 does.
  const bool large = std::min(screen.width, screen.height) >= kLargeScreenWidth;
  const double portraitHeight = large ? 264 : 216;
  const double landscapeWidth = large ? 352 : 162;
  switch (interfaceOrientation) {
    case 2:
      return Rect::make(0, 0, screen.width, portraitHeight);
    case 3:
      return Rect::make(0, 0, landscapeWidth, screen.height);
    case 4:
      // On a 320 x 480 screen x is 320 - 162 = 158, which sets the column against the right edge.
      return Rect::make(screen.width - landscapeWidth, 0, landscapeWidth, screen.height);
    // Orientation 1 and unknown numbers land here; on 320 x 480 the top is at 480 - 216 = 264.
    default:
      return Rect::make(0, screen.height - portraitHeight, screen.width, portraitHeight);
  }
}

Rect Keyboard::frame() { return frameFor(Screen::mainScreen().bounds().size, StatusBar::shared().orientation()); }

View* Keyboard::firstResponder() const { return responder_.lock().get(); }

bool Keyboard::makeFirstResponder(View& view) {
  if (!view.canBecomeFirstResponder()) return false;
  ns::Ref<View> current = responder_.lock();
  if (current.get() == &view) return true;
  if (current) {
    // While this is set, resignFirstResponder skips update(); otherwise a move between two text
    // inputs would post hide notices and then show notices.
    switching_ = true;
    const bool resigned = current->resignFirstResponder();
    switching_ = false;
    if (!resigned) return false;
  }
  responder_ = &view;
  update();
  return true;
}

bool Keyboard::resignFirstResponder(View& view) {
  // Only the present holder can give the role up, so a late call from an earlier one cannot clear
  // its successor.
  if (responder_.lock().get() != &view) return false;
  responder_ = nullptr;
  if (!switching_) update();
  return true;
}

void Keyboard::viewWillLeave(View& view) {
  ns::Ref<View> current = responder_.lock();
  if (current && current->isDescendantOf(&view)) current->resignFirstResponder();
}

KeyboardView* Keyboard::keysView() const {
  return keys_ && keys_->window() != nullptr ? keys_.get() : nullptr;
}

void Keyboard::showKeys() {
  Window* window = nullptr;
  if (View* responder = firstResponder()) window = responder->window();
  if (!keys_) keys_ = ns::make<KeyboardView>();
  // A text input outside a window still counts as wanting the keyboard: the notices go out, but
  // the keys have nowhere to lie.
  if (window == nullptr) {
    keys_->removeFromSuperview();
    return;
  }
  // Keys entering a window start again in lower-case letters; focus moving within the same window
  // keeps their layer and shift.
  if (keys_->superview() != window) keys_->reset();
  // Laid out the interface's way up, then turned to lie along the frame's edge.
  const int orientation = StatusBar::shared().orientation();
  const Rect area = frame();
  const bool landscape = orientation == 3 || orientation == 4;
  const double turn = orientation == 2   ? M_PI
                      : orientation == 3 ? M_PI / 2
                      : orientation == 4 ? -M_PI / 2
                                         : 0;
  keys_->setTransform(AffineTransform::identity());
  // Landscape swaps the sides: a 162 x 480 frame gives bounds of 480 x 162, which a quarter turn
  // about the centre lays back over the frame.
  keys_->setBounds(Rect::make(0, 0, landscape ? area.size.height : area.size.width,
                              landscape ? area.size.width : area.size.height));
  keys_->setCenter(Point{area.midX(), area.midY()});
  keys_->setTransform(AffineTransform::makeRotation(turn));
  window->addSubview(keys_);
  // The new responder may have another return key type, so the caption has to be drawn again.
  keys_->setNeedsDisplay();
}

void Keyboard::hideKeys() {
  if (keys_) keys_->removeFromSuperview();
}

void Keyboard::update() {
  // A responder that is gone gives null here, just as one that takes no text does.
  const bool wanted = textInputOf(responder_.lock().get()) != nullptr;
  // Focus moving between inputs keeps the keyboard up; its return key and window may change.
  if (wanted) showKeys();
  if (wanted == visible_) return;
  if (!wanted) hideKeys();
  visible_ = wanted;
  // Drops a did-notice still waiting from the last change; a hide within 0.3 seconds of a show
  // would otherwise be followed by a stale did-show.
  ns::RunLoop::main().cancelPerformRequests(this);
  post(wanted ? kWillShowNotification : kWillHideNotification);
  const char* done = wanted ? kDidShowNotification : kDidHideNotification;
  // The bare this stays valid because the one Keyboard is a static; passed as the last argument,
  // it is also what the cancel above names.
  ns::RunLoop::main().performAfterDelay(kAnimationSeconds, [this, done] { post(done); }, this);
}

void Keyboard::post(const char* name) {
  ns::Dictionary info;
  info.setObject(KeyboardInfo::valueWithRect(frame()), KeyboardInfo::kFrameEndUserInfoKey);
  info.setObject(kAnimationSeconds, kAnimationDurationUserInfoKey);
  ns::NotificationCenter::defaultCenter().postNotification(name, nullptr, std::move(info));
}

bool Keyboard::type(const std::string& text) {
  ns::Ref<View> current = responder_.lock();
  TextInput* input = textInputOf(current.get());
  return input != nullptr && input->insertText(text);
}

bool Keyboard::pressReturn() {
  ns::Ref<View> current = responder_.lock();
  TextInput* input = textInputOf(current.get());
  return input != nullptr && input->returnKeyPressed();
}

bool Keyboard::deleteBackward() {
  ns::Ref<View> current = responder_.lock();
  TextInput* input = textInputOf(current.get());
  return input != nullptr && input->deleteBackward();
}

}  // namespace ui
