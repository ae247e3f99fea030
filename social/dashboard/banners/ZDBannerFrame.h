// ZDBannerFrame: the strip above a framed stack's pages. It holds one banner cell, wrapped so that
// the cell keeps inside the content frame's insets, under a square-cornered content frame of its
// own size. Made from the "BannerFrame" interface file. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/banners/ZDBannerCell.h"
#include "social/dashboard/navigation/ZDContentFrameView.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"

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
