// The status bar's state.
#include "platform/ui/system/StatusBar.h"

#include "platform/ui/system/Screen.h"

namespace ui {

StatusBar& StatusBar::shared() {
  static StatusBar statusBar;
  return statusBar;
}

Rect StatusBar::frame() const {
  if (hidden_) return Rect{};
  const Rect screen = Screen::mainScreen().bounds();
  // The screen's bounds are not turned with the interface, so in the landscapes the bar runs along
  // their long side: on a 320 by 480 screen it is 20 by 480, against 320 by 20 in the portraits.
  if (orientation_ == 3 || orientation_ == 4) return Rect::make(0, 0, kThickness, screen.size.height);
  return Rect::make(0, 0, screen.size.width, kThickness);
}

void StatusBar::setHidden(bool hidden, StatusBarAnimation animation) {
  hidden_ = hidden;
  lastAnimation_ = animation;
}

void StatusBar::setHidden(bool hidden, bool animated) {
  // Both branches are StatusBarAnimation values, so this calls the other overload, not itself.
  setHidden(hidden, animated ? StatusBarAnimation::Slide : StatusBarAnimation::None);
}

void StatusBar::setOrientation(int orientation, bool animated) {
  orientation_ = orientation;
  orientationAnimated_ = animated;
}

}  // namespace ui
