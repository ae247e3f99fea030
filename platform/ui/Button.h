// ui::Button: a push button with a title (the platform's rounded-rect button). Not drawn yet: the
// player's touch comes from a test or script through sendTouchUpInside, which runs the action when
// the button is enabled, visible and takes touches. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "ui/View.h"

namespace ui {

class Button : public View {
 public:
  explicit Button(std::string title = "", Rect frame = {}) : View(frame), title_(std::move(title)) {}

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // Sizes the button to its title: about 8 points a character plus 20 of padding, 37 high.
  void sizeToFit();
  // The action of a touch lifted inside the button (replaces any earlier one).
  void setTouchUpInsideAction(std::function<void()> action) { action_ = std::move(action); }
  // The player's touch; false when the button ignores it.
  bool sendTouchUpInside();

 private:
  std::string title_;
  bool enabled_ = true;
  std::function<void()> action_;
};

}  // namespace ui
