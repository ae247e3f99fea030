// ui::Window: a view at the top of a view tree that the application shows (the platform's window).
// The application keeps the windows that exist, in the order they were made, and which one is key:
// the one last made key and visible. A window neither retains itself nor is retained by that list;
// it leaves the list when destroyed. Main thread only.
#pragma once

#include <vector>

#include "ui/View.h"

namespace ui {

class Window : public View {
 public:
  explicit Window(Rect frame = {});

  // Shows the window and makes it the key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const { return keyWindow() == this; }

  // The application's key window, or null.
  static Window* keyWindow();
  // The application's windows, oldest first.
  static const std::vector<Window*>& windows();

 protected:
  ~Window() override;
};

}  // namespace ui
