// The banner strip.
#include "social/dashboard/banners/ZDBannerFrame.h"

// Layers a banner cell beneath a decorative content frame. decoded adds the frame view, which
// follows size changes through its autoresizing mask; setBannerSubview swaps the wrapped cell
// under it, and setFrame resizes the wrapper by hand.
void ZDBannerFrame::decoded() {
  ui::View::decoded();
  mFrameView = ns::make<ZDContentFrameView>(ui::Rect{{0, 0}, bounds().size});
  mFrameView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  mFrameView->setRoundedCorners(false);
  addSubview(mFrameView);
}

void ZDBannerFrame::setFrame(ui::Rect frame) {
  ui::View::setFrame(frame);
  if (mWrapperView) mWrapperView->setFrame(ui::Rect{{0, 0}, frame.size});
}

void ZDBannerFrame::setBannerSubview(ns::Ref<ZDBannerCell> cell) {
  if (mWrapperView) mWrapperView->removeFromSuperview();
  if (mBannerSubview) mBannerSubview->removeFromSuperview();
  mWrapperView = nullptr;
  mBannerSubview = std::move(cell);
  // Both members are already null here, so passing null leaves an empty strip.
  if (!mBannerSubview) return;
  mBannerSubview->setFrame(ui::Rect{{0, 0}, bounds().size});
  mWrapperView = ns::make<ZDFramedContentWrapperView>(mBannerSubview);
  addSubview(mWrapperView);
  // addSubview puts the wrapper on top; sending it back lets the content frame draw over the
  // cell's edges.
  sendSubviewToBack(mWrapperView.get());
  mWrapperView->setContentInsets(ZDContentFrameView::getContentInsets());
}
