// The application's windows, its key window and touch delivery.
#include "platform/ui/views/Window.h"

#include <cmath>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/system/Screen.h"

namespace ui {
namespace {

// The application object's window list and key window.
struct ApplicationWindows {
  std::vector<Window*> windows;
  Window* key = nullptr;
};

ApplicationWindows& application() {
  // Built on first call, so a window made during static initialisation already finds the list.
  static ApplicationWindows shared;
  return shared;
}

}  // namespace

Window::Window(Rect frame) : View(frame) { application().windows.push_back(this); }

Window::~Window() {
  ApplicationWindows& app = application();
  // Both plain pointers to this window go here, or windows() and keyWindow() would give out a dead
  // one. Losing the key window promotes no other: keyWindow() is null until some window is made
  // key.
  std::erase(app.windows, this);
  if (app.key == this) app.key = nullptr;
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  application().key = this;
  // A root already appearing or on screen is skipped, so calling this again on a visible window
  // repeats no appearance calls.
  if (root_ && root_->appearanceState() == AppearanceState::Disappeared) {
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

void Window::setRootViewController(ns::Ref<ViewController> controller) {
  if (controller == root_) return;
  // The local reference keeps the outgoing controller alive through its last calls. By then root_
  // already holds the new one, which is what rootViewController() answers during those calls.
  ns::Ref<ViewController> old = std::move(root_);
  root_ = std::move(controller);
  if (old) {
    if (!isHidden()) old->beginAppearanceTransition(false, false);
    if (old->isViewLoaded()) old->view().removeFromSuperview();
    old->endAppearanceTransition();
  }
  if (!root_) return;
  View& view = root_->view();
  // view() above may have just loaded the view. Its frame is put in this window's coordinates
  // because it becomes a subview of the window.
  view.setFrame(convertRectFromView(Screen::mainScreen().applicationFrame(), nullptr));
  addSubview(ns::Ref<View>(&view));
  // A root placed in a hidden window stays Disappeared; makeKeyAndVisible finds it so and makes
  // the calls then.
  if (isHidden()) return;
  root_->beginAppearanceTransition(true, false);
  root_->endAppearanceTransition();
}

Window* Window::keyWindow() { return application().key; }

const std::vector<Window*>& Window::windows() { return application().windows; }

bool Window::sendTouch(TouchPhase phase, const void* handle, Point location) {
  // Layout and touch handlers run view code that may drop the last reference to this window.
  ns::Ref<View> keepAlive(this);
  const double now = ns::RunLoop::main().now();
  if (phase == TouchPhase::Began) {
    // The layout pass otherwise runs with drawing: a touch between frames must meet the views where
    // they will be drawn.
    layoutIfNeeded();
    View* hit = hitTest(convertPointFromView(location, nullptr));
    // Nothing is stored for a refused touch, so its later phases miss in touches_ below and are
    // refused too.
    if (hit == nullptr || hit == this) return false;
    Touch touch;
    touch.phase = phase;
    touch.view = hit;
    touch.location = touch.previousLocation = location;
    touch.timestamp = now;
    // With a tap of count 1 ended at 10.0 s on (100, 100), a touch on the same view at 10.3 s on
    // (120, 110) is 0.3 s and about 22.4 points away, so its count is 2; at 10.4 s it would be 1.
    // Before the first tap the weak view is null and cannot equal hit.
    const bool again = lastTap_.view.lock().get() == hit && now - lastTap_.time <= kMultipleTapSeconds &&
                       std::hypot(location.x - lastTap_.location.x, location.y - lastTap_.location.y) <=
                           kMultipleTapDistance;
    touch.tapCount = again ? lastTap_.count + 1 : 1;
    touches_[handle] = touch;
    ns::Ref<View> target(hit);
    target->touchesBegan({touch});
    return true;
  }
  auto found = touches_.find(handle);
  if (found == touches_.end()) return false;
  Touch& touch = found->second;
  touch.phase = phase;
  touch.previousLocation = touch.location;
  touch.location = location;
  touch.timestamp = now;
  // Copied because the erase below destroys the entry that touch refers to, and the handler needs
  // the values after that.
  const Touch delivered = touch;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(found);
  ns::Ref<View> target = delivered.view.lock();
  // The view died during its touch: nobody is told, but the touch still counts as taken and the
  // game does not get its tail.
  if (!target) return true;
  switch (phase) {
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      target->touchesMoved({delivered});
      break;
    case TouchPhase::Ended:
      // Only an ended touch is remembered as a tap, and before the handler runs; a cancelled one
      // leaves the earlier tap in place.
      lastTap_ = LastTap{delivered.view, location, now, delivered.tapCount};
      target->touchesEnded({delivered});
      break;
    case TouchPhase::Cancelled:
      target->touchesCancelled({delivered});
      break;
    case TouchPhase::Began:
      break;
  }
  return true;
}

}  // namespace ui
