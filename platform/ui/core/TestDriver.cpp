// Scripted taps, drags, finding views and moving the clock.
#include "platform/ui/core/TestDriver.h"

#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/DrawnGeometry.h"

namespace ui {
namespace {

// Turns scripted gestures into touches on one window, and searches that window's view tree. A
// gesture aimed at a view runs a layout pass, reduces the view to its drawn centre in window
// points and goes on as the point-based gesture. Each gesture takes one handle and keeps it from
// began to ended, which ties its touches together. The tree search tests a view before its
// subviews and stops at the first match.
View* findIn(View& view, const std::function<bool(View&)>& accepts) {
  if (accepts(view)) return &view;
  for (const ns::Ref<View>& subview : view.subviews()) {
    if (View* found = findIn(*subview, accepts)) return found;
  }
  return nullptr;
}

}  // namespace

bool TestDriver::advance(double seconds) { return ns::RunLoop::main().advanceClock(seconds); }

// The address of a slot in handles_ is the touch's identity. The index wraps, so the 65th touch
// gets the first one's address again.
const void* TestDriver::nextHandle() { return &handles_[nextHandle_++ % sizeof handles_]; }

bool TestDriver::tap(Point point) {
  const void* handle = nextHandle();
  // The began touch alone decides the result; ended is sent even when it was not taken.
  const bool taken = window_.sendTouch(TouchPhase::Began, handle, point);
  window_.sendTouch(TouchPhase::Ended, handle, point);
  return taken;
}

bool TestDriver::tapView(const View& view) {
  window_.layoutIfNeeded();
  return tap(centreOf(view));
}

bool TestDriver::drag(Point from, Point to, int steps) {
  const void* handle = nextHandle();
  const bool taken = window_.sendTouch(TouchPhase::Began, handle, from);
  // Fewer than 1 step counts as 1, which keeps the division below defined. From x 0 to 100 in 4
  // steps the moves land at 25, 50, 75 and 100.
  steps = std::max(1, steps);
  for (int step = 1; step <= steps; ++step) {
    const double share = static_cast<double>(step) / steps;
    window_.sendTouch(TouchPhase::Moved, handle,
                      Point{from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
  }
  window_.sendTouch(TouchPhase::Ended, handle, to);
  return taken;
}

bool TestDriver::dragView(const View& view, Point to, int steps) {
  window_.layoutIfNeeded();
  return drag(centreOf(view), to, steps);
}

bool TestDriver::type(const std::string& text) { return Keyboard::shared().type(text); }

bool TestDriver::pressReturn() { return Keyboard::shared().pressReturn(); }

View* TestDriver::find(const std::function<bool(View&)>& accepts) const {
  window_.layoutIfNeeded();
  return findIn(window_, accepts);
}

View* TestDriver::findWithText(const std::string& text) const {
  return find([&text](View& view) {
    if (auto* label = dynamic_cast<Label*>(&view)) return label->text() == text;
    if (auto* button = dynamic_cast<Button*>(&view)) return button->title() == text;
    return false;
  });
}

Point TestDriver::centreOf(const View& view) {
  const Rect bounds = view.bounds();
  return pointToWindowAsDrawn(view, bounds.center());
}

}  // namespace ui
