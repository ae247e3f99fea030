// The keyboard trap view.
#include "social/pages/firstrun/ZDUIInvisibleKeyboardTrap.h"

namespace {

// Passes touch tests on to the first subview and reorders itself among its siblings as subviews
// come and go; while empty it takes no touches.
ui::View* firstSubview(const ui::View& view) {
  return view.subviews().empty() ? nullptr : view.subviews().front().get();
}

}  // namespace

ui::View* ZDUIInvisibleKeyboardTrap::hitTest(ui::Point point) {
  ui::View* first = firstSubview(*this);
  return first != nullptr ? first->hitTest(convertPointToView(point, first)) : nullptr;
}

// Has to agree with hitTest: both convert the point first, and both report no hit without a
// subview.
bool ZDUIInvisibleKeyboardTrap::pointInside(ui::Point point) const {
  ui::View* first = firstSubview(*this);
  return first != nullptr && first->pointInside(convertPointToView(point, first));
}

void ZDUIInvisibleKeyboardTrap::didAddSubview(ui::View*) {
  if (superview() != nullptr) superview()->bringSubviewToFront(this);
}

void ZDUIInvisibleKeyboardTrap::willRemoveSubview(ui::View*) {
  if (superview() != nullptr) superview()->sendSubviewToBack(this);
}
