// ui::Screen: the device's display (the platform's main screen): its bounds, the application frame
// (the bounds less the status bar) and the scale of points to pixels. There is one, created on first
// use with a 320 by 480 point portrait display, scale 1 and a 20-point status bar; the application
// shell sets the real figures at start-up. Main thread only.
#pragma once

#include "platform/ui/views/Geometry.h"

namespace ui {

class Screen {
 public:
  static Screen& mainScreen();

  Rect bounds() const { return bounds_; }
  Rect applicationFrame() const { return applicationFrame_; }
  double scale() const { return scale_; }

  // The display's size in points, its scale, and the height of the status bar above the application.
  void configure(Size size, double scale, double statusBarHeight);

 private:
  Screen();

  Rect bounds_;
  Rect applicationFrame_;
  double scale_ = 1.0;
};

}  // namespace ui
