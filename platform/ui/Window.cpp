// The application's windows and its key window.
#include "ui/Window.h"

namespace ui {
namespace {

// The application object's window list and key window.
struct ApplicationWindows {
  std::vector<Window*> windows;
  Window* key = nullptr;
};

ApplicationWindows& application() {
  static ApplicationWindows shared;
  return shared;
}

}  // namespace

Window::Window(Rect frame) : View(frame) { application().windows.push_back(this); }

Window::~Window() {
  ApplicationWindows& app = application();
  std::erase(app.windows, this);
  if (app.key == this) app.key = nullptr;
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  application().key = this;
}

Window* Window::keyWindow() { return application().key; }

const std::vector<Window*>& Window::windows() { return application().windows; }

}  // namespace ui
