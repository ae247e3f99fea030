// ZDBannerFrame: the strip above a framed stack's pages. It holds one banner cell, wrapped so that
// the cell keeps inside the content frame's insets, under a square-cornered content frame of its
// own size. Made from the "BannerFrame" interface file. Main thread.
#pragma once

#include "ns/Ref.h"
#include "ui/View.h"
#include "ui/ZDBannerCell.h"
#include "ui/ZDContentFrameView.h"
#include "ui/ZDFramedContentWrapperView.h"

class ZDBannerFrame final : public ui::View {
 public:
  ZDBannerFrame() = default;

  // Adds the frame view (square corners, following the size).
  void decoded() override;

  ZDBannerCell* bannerSubview() const { return mBannerSubview.get(); }
  ZDFramedContentWrapperView* wrapperView() const { return mWrapperView.get(); }
  // Takes the old banner out and shows the new one (null: none) at the back, wrapped.
  void setBannerSubview(ns::Ref<ZDBannerCell> cell);
  void setFrame(ui::Rect frame) override;

 private:
  ~ZDBannerFrame() override = default;

  ns::Ref<ZDFramedContentWrapperView> mWrapperView;
  ns::Ref<ZDBannerCell> mBannerSubview;
  ns::Ref<ZDContentFrameView> mFrameView;
};
