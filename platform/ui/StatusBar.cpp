// The status bar's state.
#include "ui/StatusBar.h"

namespace ui {

// Keeps the status bar's state in one shared object, made on first use. The setters only record
// values; the bool form of setHidden picks Slide or None and forwards to the other.
StatusBar& StatusBar::shared() {
  static StatusBar statusBar;
  return statusBar;
}

void StatusBar::setHidden(bool hidden, StatusBarAnimation animation) {
  hidden_ = hidden;
  lastAnimation_ = animation;
}

void StatusBar::setHidden(bool hidden, bool animated) {
  setHidden(hidden, animated ? StatusBarAnimation::Slide : StatusBarAnimation::None);
}

void StatusBar::setOrientation(int orientation, bool animated) {
  orientation_ = orientation;
  orientationAnimated_ = animated;
}

}  // namespace ui
