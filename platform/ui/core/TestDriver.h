// ui::TestDriver: plays a player's touches on a window and moves the main run loop's clock, for tests
// and scripts. Taps and drags go through Window::sendTouch as the shell's touches do, typing through
// the keyboard; views are found in the window's tree by class, tag or text (a label's text or a
// button's normal title), depth first in drawing order, after a layout pass. Time moves only with a
// manual clock installed on the main run loop (advance returns false otherwise). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace ui {

class TestDriver {
 public:
  explicit TestDriver(Window& window) : window_(window) {}

  // Moves the main run loop's clock on, firing timers and ending animations on the way.
  bool advance(double seconds);

  // A tap (began, then ended) at the window point; true when the window took the touch.
  bool tap(Point point);
  // A tap at the view's centre where it is drawn now, after a layout pass (as before drawing).
  bool tapView(const View& view);
  // A touch that begins at `from`, moves in `steps` even steps to `to` and ends there.
  bool drag(Point from, Point to, int steps = 4);
  // A drag from the view's centre to the window point.
  bool dragView(const View& view, Point to, int steps = 4);

  // Keys for the first responder (ui::Keyboard): false when nothing takes text or the key is refused.
  bool type(const std::string& text);
  bool pressReturn();

  // The first view of the tree that the predicate accepts; null when none.
  View* find(const std::function<bool(View&)>& accepts) const;
  template <typename T>
  T* findOfClass() const {
    return static_cast<T*>(find([](View& view) { return dynamic_cast<T*>(&view) != nullptr; }));
  }
  View* findWithTag(int tag) const { return window_.viewWithTag(tag); }
  View* findWithText(const std::string& text) const;
  // The view's centre in window points, where it is drawn now.
  static Point centreOf(const View& view);

 private:
  // A new touch handle for each touch.
  const void* nextHandle();

  Window& window_;
  char handles_[64] = {};
  unsigned nextHandle_ = 0;
};

}  // namespace ui
