// Button sizing and touches.
#include "ui/Button.h"

#include "plat/Log.h"

namespace ui {

void Button::sizeToFit() {
  Rect frame = this->frame();
  frame.size = Size{8.0 * static_cast<double>(title_.size()) + 20.0, 37.0};
  setFrame(frame);
}

bool Button::sendTouchUpInside() {
  if (!enabled_ || isHidden() || !isUserInteractionEnabled()) {
    plat::Log("ui: button \"%s\" ignores the touch", title_.c_str());
    return false;
  }
  if (action_) action_();
  return true;
}

}  // namespace ui
