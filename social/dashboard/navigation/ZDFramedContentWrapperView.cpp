// The page view's holder inside the content frame.
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"

#include "platform/ui/views/ScrollView.h"

// Fits the held view into the bounds less the insets, again after every change: the constructor
// and both setters store first and then end in the same layout step.
ZDFramedContentWrapperView::ZDFramedContentWrapperView(ns::Ref<ui::View> wrapped)
    : ui::View(wrapped->frame()), mWrappedView(std::move(wrapped)) {
  addSubview(mWrappedView);
  updateWrappedView();
}

void ZDFramedContentWrapperView::setContentInsets(const ui::EdgeInsets& insets) {
  mContentInsets = insets;
  updateWrappedView();
}

void ZDFramedContentWrapperView::setFrame(ui::Rect frame) {
  ui::View::setFrame(frame);
  updateWrappedView();
}

bool ZDFramedContentWrapperView::pointInside(ui::Point point) const {
  return mContentInsets.inset(bounds()).contains(point);
}

void ZDFramedContentWrapperView::updateWrappedView() {
  if (!mWrappedView) return;
  // Laid out in the holder's own coordinates: a 320 by 400 holder with insets of 10 on each side
  // gives the page 300 by 380 at (10, 10).
  const ui::Rect frame = mContentInsets.inset(ui::Rect{{0, 0}, bounds().size});
  mWrappedView->setFrame(frame);
  if (auto* scroll = dynamic_cast<ui::ScrollView*>(mWrappedView.get())) {
    scroll->setContentSize(ui::Size{frame.size.width, scroll->contentSize().height});
  }
}
