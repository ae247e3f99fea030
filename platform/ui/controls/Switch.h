// ui::Switch: an on/off control (the platform's switch), kSize points. A tap (a touch lifted inside)
// flips it and sends value changed; setting the value in code sends nothing. Main thread only.
#pragma once

#include "platform/ui/controls/Control.h"

namespace ui {

class Switch : public Control {
 public:
  static constexpr Size kSize{94, 27};

  // The switch keeps its own size at the frame's origin.
  explicit Switch(Rect frame = {});

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);

  void setFrame(Rect frame) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void drawRect(Context& context, const Rect& rect) override;

 protected:
  ~Switch() override = default;

 private:
  bool on_ = false;
};

}  // namespace ui
