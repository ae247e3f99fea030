// ZDContentFrameView: the decorated border drawn around the dashboard's pages, stretched over its
// frame (caps 25 by 25), with square or rounded corners; rounded by default on a large screen. Made
// in code or from an interface file. Main thread.
#pragma once

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/views/EdgeInsets.h"

class ZDContentFrameView : public ui::ImageView {
 public:
  static constexpr int kCap = 25;

  explicit ZDContentFrameView(ui::Rect frame = {});

  // How far pages keep inside the frame: 8, 6, 8 (0 on a large screen), 6.
  static ui::EdgeInsets getContentInsets();

  bool roundedCorners() const { return mRoundedCorners; }
  // Loads "ZDContentFrameBorderRound.png" or "ZDContentFrameBorder.png" as the frame image.
  void setRoundedCorners(bool rounded);
  // Shows the image stretched by the caps, scaled to fill.
  void setFrameImage(ns::Ref<ui::Image> image);

 protected:
  ~ZDContentFrameView() override = default;

 private:
  bool mRoundedCorners = false;
};
