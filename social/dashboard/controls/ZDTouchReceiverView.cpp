// Taps on an invisible view.
#include "social/dashboard/controls/ZDTouchReceiverView.h"

// Tells the delegate, if one is set, when the first ended touch is a single tap.
void ZDTouchReceiverView::touchesEnded(const std::vector<ui::Touch>& touches) {
  ui::View::touchesEnded(touches);
  if (delegate_ == nullptr || touches.empty() || touches.front().tapCount != 1) return;
  delegate_->touchReceiverWasTapped(*this);
}
