// ui::Touch: one finger on the screen as a view sees it (the platform's touch object): its phase, how
// many taps it ends (1 for a single tap, 2 when it began soon after a tap near the same place), the
// view it began on and where it is, in window points. The window owns its touches; views get them for
// the length of a touches call.
#pragma once

#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/Geometry.h"

namespace ui {

class View;

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

class Touch {
 public:
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
  // The view the touch began on; null when it has gone.
  ns::Weak<View> view;
  // Window points.
  Point location;
  Point previousLocation;
  // The run loop's time of the last change.
  double timestamp = 0.0;

  // The location in the view's coordinates as it is drawn now (window points when the view is null).
  Point locationInView(const View* target) const;
  Point previousLocationInView(const View* target) const;
};

}  // namespace ui
