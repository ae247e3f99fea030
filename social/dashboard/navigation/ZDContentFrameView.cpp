// The pages' decorated frame.
#include "social/dashboard/navigation/ZDContentFrameView.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"

// Chooses a border image by corner style and shows it stretched to the view's size; calling
// setRoundedCorners again swaps the image.
ZDContentFrameView::ZDContentFrameView(ui::Rect frame) : ui::ImageView(frame) {
  setRoundedCorners(ZuraDuzav::isLargeScreen());
}

ui::EdgeInsets ZDContentFrameView::getContentInsets() {
  return ui::EdgeInsets{8, 6, ZuraDuzav::isLargeScreen() ? 0.0 : 8.0, 6};
}

void ZDContentFrameView::setRoundedCorners(bool rounded) {
  mRoundedCorners = rounded;
  setFrameImage(
      ZDImageLoader::loadImage(rounded ? "ZDContentFrameBorderRound.png" : "ZDContentFrameBorder.png"));
}

void ZDContentFrameView::setFrameImage(ns::Ref<ui::Image> image) {
  // The caps keep the corners from being distorted when the image stretches. A null image is
  // passed on as null, leaving no border.
  setImage(image ? image->stretchableImage(kCap, kCap) : nullptr);
  setContentMode(ui::ContentMode::ScaleToFill);
}
