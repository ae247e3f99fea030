// ui::StatusBar: the application's status bar (kept by the platform's application object): whether
// it is hidden and how the last change was animated. Newer systems take an animation style; older
// ones only whether to animate, which slides the bar. It also keeps the interface orientation it is
// drawn for (1 portrait, 2 upside down, 3 and 4 the landscapes) and whether that change was
// animated. One per process. Main thread only.
#pragma once

#include "platform/ui/views/Geometry.h"

namespace ui {

// How the status bar appears or leaves (the platform's numbers for the newer call).
enum class StatusBarAnimation : int { None = 0, Fade = 1, Slide = 2 };

class StatusBar {
 public:
  static StatusBar& shared();

  static constexpr double kThickness = 20.0;

  bool isHidden() const { return hidden_; }
  // Where the bar lies, in screen points: nothing while hidden; else 20 points across the top of the
  // screen in the portraits, and 20 points wide down its side in the landscapes.
  Rect frame() const;
  StatusBarAnimation lastAnimation() const { return lastAnimation_; }

  // The newer call: hides or shows with an animation style.
  void setHidden(bool hidden, StatusBarAnimation animation);
  // The older call: hides or shows, sliding when animated.
  void setHidden(bool hidden, bool animated);

  int orientation() const { return orientation_; }
  bool wasOrientationChangeAnimated() const { return orientationAnimated_; }
  void setOrientation(int orientation, bool animated);

 private:
  StatusBar() = default;

  bool hidden_ = false;
  StatusBarAnimation lastAnimation_ = StatusBarAnimation::None;
  int orientation_ = 1;
  bool orientationAnimated_ = false;
};

}  // namespace ui
