// ui::Window: a view at the top of a view tree that the application shows (the platform's window).
// The application keeps the windows that exist, in the order they were made, and which one is key:
// the one last made key and visible. A window neither retains itself nor is retained by that list;
// it leaves the list when destroyed.
//
// Touches: the shell offers each platform touch to the key window (sendTouch, window points). A
// touch that begins on a view of the tree (the hit test's view, other than the window itself) is
// taken: it stays with that view until it ends, and the view hears began, moved, ended or cancelled.
// A touch that begins on nothing but the window is not taken and goes on to the game. A touch
// that begins within 0.35 s and 40 points of the end of a tap on the same view counts one more tap.
//
// Root controller: the window shows its root controller's view over the application frame; while the
// window is visible the root hears its appearance calls when it comes and goes.
//
// Main thread only.
#pragma once

#include <map>
#include <vector>

#include "platform/ui/views/View.h"
#include "platform/ui/views/ViewController.h"

namespace ui {

class Window : public View {
 public:
  static constexpr double kMultipleTapSeconds = 0.35;
  static constexpr double kMultipleTapDistance = 40.0;

  explicit Window(Rect frame = {});

  // Shows the window and makes it the key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const { return keyWindow() == this; }

  // The application's key window, or null.
  static Window* keyWindow();
  // The application's windows, oldest first.
  static const std::vector<Window*>& windows();

  ViewController* rootViewController() const { return root_.get(); }
  // Replaces the root controller (null removes it).
  void setRootViewController(ns::Ref<ViewController> controller);

  // One platform touch; true when the window has taken it (then the game must not see it).
  bool sendTouch(TouchPhase phase, const void* handle, Point location);
  // How many touches the window holds.
  std::size_t touchCount() const { return touches_.size(); }

 protected:
  ~Window() override;

 private:
  struct LastTap {
    ns::Weak<View> view;
    Point location;
    double time = -1.0;
    int count = 0;
  };

  ns::Ref<ViewController> root_;
  std::map<const void*, Touch> touches_;
  LastTap lastTap_;
};

}  // namespace ui
