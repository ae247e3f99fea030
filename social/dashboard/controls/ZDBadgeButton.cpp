// A button whose badge keeps its measured offset.
#include "social/dashboard/controls/ZDBadgeButton.h"

// Keeps a sibling badge at a fixed distance from the button. Waking measures the distance once,
// and each later frame, centre or layout change applies it again. Both frames are in the
// superview's coordinates, so the badge has to share the button's superview.
void ZDBadgeButton::setBadgeNumber(int number) {
  if (mBadgeView) mBadgeView->setValue(number);
}

int ZDBadgeButton::badgeNumber() const { return mBadgeView ? mBadgeView->value() : 0; }

void ZDBadgeButton::awakeFromNib() {
  ui::Button::awakeFromNib();
  if (!mBadgeView) return;
  const ui::Point badge = mBadgeView->frame().origin;
  const ui::Point own = frame().origin;
  // A button at (10, 20) with its badge at (50, 12) gives (40, -8).
  mBadgeOffset = ui::Point{badge.x - own.x, badge.y - own.y};
  mAwaken = true;
}

void ZDBadgeButton::setFrame(ui::Rect frame) {
  ui::Button::setFrame(frame);
  placeBadge();
}

void ZDBadgeButton::setCenter(ui::Point center) {
  ui::Button::setCenter(center);
  placeBadge();
}

void ZDBadgeButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  placeBadge();
}

void ZDBadgeButton::didMoveToSuperview() {
  ui::Button::didMoveToSuperview();
  if (mBadgeView && superview()) superview()->insertSubviewAbove(mBadgeView, this);
}

void ZDBadgeButton::placeBadge() {
  // Until the offset is measured it is zero and would pull the badge onto the button's corner.
  if (!mAwaken || !mBadgeView) return;
  const ui::Rect own = frame();
  mBadgeView->setFrame(
      ui::Rect{{own.origin.x + mBadgeOffset.x, own.origin.y + mBadgeOffset.y}, mBadgeView->frame().size});
}
