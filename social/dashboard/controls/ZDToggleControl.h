// ZDToggleControl: a two-sided switch drawn as one of two images. A single tap flips the side and
// sends the value-changed event. It starts with the left side selected. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/drawing/Image.h"

class ZDToggleControl : public ui::Control {
 public:
  explicit ZDToggleControl(ui::Rect frame = {});

  bool isLeftSelected() const { return mIsLeftSelected; }
  // Sets the side and sends value-changed.
  void setLeftSelected(bool leftSelected);
  void setImageForLeftSelected(ns::Ref<ui::Image> image);
  void setImageForRightSelected(ns::Ref<ui::Image> image);

  void touchesEnded(const std::vector<ui::Touch>& touches) override;
  void drawRect(ui::Context& context, const ui::Rect& rect) override;

 protected:
  ~ZDToggleControl() override = default;

 private:
  ns::Ref<ui::Image> mImageLeftSelected;
  ns::Ref<ui::Image> mImageRightSelected;
  bool mIsLeftSelected = true;
};
