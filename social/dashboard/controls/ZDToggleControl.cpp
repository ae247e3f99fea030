// The two-image switch.
#include "social/dashboard/controls/ZDToggleControl.h"

#include "platform/ui/views/Touch.h"

// Holds one flag for the chosen side, which taps and setLeftSelected change and drawRect reads to
// pick an image. Each change is stored before the event goes out, so a handler reads the new side,
// and a redraw is requested afterwards.
ZDToggleControl::ZDToggleControl(ui::Rect frame) : ui::Control(frame) {
  setBackgroundColour(ui::Colour::clear());
  setOpaque(false);
}

void ZDToggleControl::setLeftSelected(bool leftSelected) {
  mIsLeftSelected = leftSelected;
  // Sent even when the side is the same as before.
  sendActionsForControlEvents(ui::kControlEventValueChanged);
  setNeedsDisplay();
}

void ZDToggleControl::setImageForLeftSelected(ns::Ref<ui::Image> image) {
  mImageLeftSelected = std::move(image);
  setNeedsDisplay();
}

void ZDToggleControl::setImageForRightSelected(ns::Ref<ui::Image> image) {
  mImageRightSelected = std::move(image);
  setNeedsDisplay();
}

void ZDToggleControl::touchesEnded(const std::vector<ui::Touch>& touches) {
  ui::Control::touchesEnded(touches);
  // The second tap of a double tap has a count of 2 and does not flip the side back.
  if (!touches.empty() && touches.front().tapCount == 1) {
    mIsLeftSelected = !mIsLeftSelected;
    sendActionsForControlEvents(ui::kControlEventValueChanged);
  }
  setNeedsDisplay();
}

void ZDToggleControl::drawRect(ui::Context& context, const ui::Rect& /*rect*/) {
  const ns::Ref<ui::Image>& image = mIsLeftSelected ? mImageLeftSelected : mImageRightSelected;
  // A side with no image set draws nothing.
  if (image) image->drawAtPoint(context, ui::Point{0, 0});
}
