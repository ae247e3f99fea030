// ZDUIInvisibleKeyboardTrap: a see-through view that account pages lay over their fields. Touches
// and point tests go to its first subview (in that subview's coordinates), so the view itself never
// takes a touch; it comes to the front of its superview when a subview is added and goes to the
// back when one is about to be removed. Main thread.
#pragma once

#include "platform/ui/views/View.h"

class ZDUIInvisibleKeyboardTrap : public ui::View {
 public:
  using ui::View::View;

  ui::View* hitTest(ui::Point point) override;
  bool pointInside(ui::Point point) const override;
  void didAddSubview(ui::View* subview) override;
  void willRemoveSubview(ui::View* subview) override;

 protected:
  ~ZDUIInvisibleKeyboardTrap() override = default;
};
