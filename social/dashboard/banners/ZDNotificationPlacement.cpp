// ZDNotificationPlacement: the frame, transform, nudge and off-screen point of a notice banner.
#include "social/dashboard/banners/ZDNotificationPlacement.h"

#include <algorithm>

namespace {

constexpr double kHalfTurn = 3.1415927;

bool isBottom(unsigned position) { return !ZDNotificationPlacement::isTopPosition(position); }
bool isLeft(unsigned position) { return position == 0 || position == 1; }

// The frame's origin in a window that is not rotated internally.
ui::Point uprightOrigin(const ZDNotificationPlacement::Facts& facts, double width) {
  const double W = facts.window.width;
  const double H = facts.window.height;
  const double h = facts.bannerHeight;
  const double top = facts.statusBar.height;
  const bool upsideDown = facts.orientation == 2;
  const bool bottom = isBottom(facts.position);
  double x = (W - width) / 2;
  if (facts.largeScreen) {
    // Upside down, left and right trade places along with top and bottom.
    const bool left = isLeft(facts.position) != upsideDown;
    x = left ? 0 : W - width;
  }
  double y = 0;
  if (!upsideDown) {
    y = bottom ? H - h : top;
  } else {
    y = bottom ? 0 : H - h - top;
  }
  return {x, y};
}

// The centre in a window rotated internally.
ui::Point turnedCentre(const ZDNotificationPlacement::Facts& facts, double width) {
  const double W = facts.window.width;
  const double H = facts.window.height;
  const double h = facts.bannerHeight;
  const double side = facts.statusBar.width;
  const bool third = facts.orientation == 3;
  const bool top = ZDNotificationPlacement::isTopPosition(facts.position);
  // Top positions lie against the status bar's edge; bottom ones against the other.
  double x = 0;
  if (third) {
    x = top ? W - h / 2 - side : h / 2;
  } else {
    x = top ? side + h / 2 : W - h / 2;
  }
  if (!facts.largeScreen) return {x, H / 2};
  // Along the long side: left positions at the window's far end for the third orientation.
  const bool nearEnd = isLeft(facts.position) == third;
  return {x, nearEnd ? width / 2 : H - width / 2};
}

}  // namespace

ZDNotificationPlacement ZDNotificationPlacement::calculate(const Facts& facts) {
  ZDNotificationPlacement placement;
  const bool landscape = facts.orientation == 3 || facts.orientation == 4;
  placement.rotatedInternally = landscape && facts.window.width <= facts.screenWidthPlusHeight / 2;
  const double h = facts.bannerHeight;
  const bool top = isTopPosition(facts.position);
  if (!placement.rotatedInternally) {
    const double width = std::min(facts.window.width, kMaximumWidth);
    const ui::Point origin = uprightOrigin(facts, width);
    placement.frame = ui::Rect::make(origin.x, origin.y, width, h);
    if (facts.orientation == 2) placement.transform = ui::AffineTransform::makeRotation(kHalfTurn);
    const bool atTop = origin.y == 0 || origin.y == facts.statusBar.height;
    placement.nudge = {0, atTop ? -kNudge : kNudge};
    return placement;
  }
  const double width = std::min(facts.window.height, kMaximumWidth);
  placement.frame = ui::Rect::make(-width / 2, -h / 2, width, h);
  const ui::Point centre = turnedCentre(facts, width);
  if (facts.orientation == 3) {
    placement.transform = ui::AffineTransform{0, 1, -1, 0, centre.x, centre.y};
  } else {
    placement.transform = ui::AffineTransform{0, -1, 1, 0, centre.x, centre.y};
  }
  const bool towardMinus = (facts.orientation == 3) == top;
  placement.nudge = {towardMinus ? -kNudge : kNudge, 0};
  return placement;
}

ui::Point ZDNotificationPlacement::offScreenPoint(const Facts& facts, ui::Point onScreen) const {
  const double h = facts.bannerHeight;
  const bool top = isTopPosition(facts.position);
  if (!rotatedInternally) {
    const bool fromAbove = top != (facts.orientation == 2);
    return {onScreen.x, onScreen.y + (fromAbove ? -h : h)};
  }
  double dx = facts.orientation == 3 ? -h : h;
  if (top) dx = -dx;
  return {onScreen.x + dx, onScreen.y};
}
