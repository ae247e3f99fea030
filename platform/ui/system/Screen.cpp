// The single display record and its configuration.
#include "platform/ui/system/Screen.h"

namespace ui {

Screen& Screen::mainScreen() {
  static Screen screen;
  return screen;
}

Screen::Screen() { configure(Size{320, 480}, 1.0, 20); }

void Screen::configure(Size size, double scale, double statusBarHeight) {
  bounds_ = Rect{Point{}, size};
  applicationFrame_ = Rect::make(0, statusBarHeight, size.width, size.height - statusBarHeight);
  scale_ = scale;
}

}  // namespace ui
