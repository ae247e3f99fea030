// ZDNotificationPlacement: where a notice banner sits in its window, worked out from plain facts so
// that every position, orientation and screen can be checked without a window: its frame and
// transform, the 2-point nudge of its inner content toward the screen edge, and the point it slides
// in from and out to. Positions: 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right (0 and 2
// are the top ones). Orientations: 1 portrait, 2 upside down, 3 and 4 the landscapes.
//
// A window "rotated internally" still has portrait bounds while the dashboard is in landscape (an
// orientation of 3 or 4 and a window width of at most half the screen's width plus height): the
// banner is then centred on the window's origin and turned a quarter with a translation to its place.
#pragma once

#include "platform/ui/drawing/AffineTransform.h"
#include "platform/ui/views/Geometry.h"

struct ZDNotificationPlacement {
  // Large-screen banners are at most this wide.
  static constexpr double kMaximumWidth = 480.0;
  static constexpr double kNudge = 2.0;

  struct Facts {
    ui::Size window;  // the window's bounds size
    double bannerHeight = 0;
    ui::Size statusBar;  // zero while the status bar is hidden
    unsigned position = 1;
    int orientation = 1;
    bool largeScreen = false;
    double screenWidthPlusHeight = 0;
  };

  bool rotatedInternally = false;
  // The frame set before the transform (as if untransformed), and the transform.
  ui::Rect frame;
  ui::AffineTransform transform;
  // The inner content's move, in the banner's own unturned coordinates.
  ui::Point nudge;

  static ZDNotificationPlacement calculate(const Facts& facts);
  static bool isTopPosition(unsigned position) { return position == 0 || position == 2; }

  // The point (a layer position, in window coordinates) the banner slides in from and out to, given
  // its on-screen position.
  ui::Point offScreenPoint(const Facts& facts, ui::Point onScreen) const;
};
