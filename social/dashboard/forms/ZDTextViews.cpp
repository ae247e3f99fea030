// Line-rounded, rounded-background and framed text views.
#include "social/dashboard/forms/ZDTextViews.h"

#include <cmath>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"

// Text views that adjust the geometry they are given before passing it to the base ui::TextView.
// Two of them keep a decoration aligned with the text. ZDMultilineTextField holds its background
// as its own subview and moves it with the scroll offset, while ZDDefaultTextView keeps its frame
// picture as a sibling and must follow superview and frame changes.
void ZDTextView::setContentInset(ui::EdgeInsets /*insets*/) {
  ui::TextView::setContentInset(ZuraDuzav::isLargeScreen() ? ui::EdgeInsets{0, 0, 3, 0}
                                                           : ui::EdgeInsets{3, 0, 3, 0});
}

void ZDTextView::setContentSize(ui::Size size) {
  // With a line height of 18, a height of 100 becomes 18 * 5 = 90. The test also keeps the
  // division away from zero.
  if (mLineHeight > 0) size.height = mLineHeight * std::floor(size.height / mLineHeight);
  ui::TextView::setContentSize(size);
}

void ZDMultilineTextField::awakeFromNib() {
  ui::TextView::awakeFromNib();
  mBackgroundTextField = ns::make<ui::TextField>(ui::Rect{{0, 0}, frame().size});
  mBackgroundTextField->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  // Without this the field could take touches meant for the text view.
  mBackgroundTextField->setUserInteractionEnabled(false);
  mBackgroundTextField->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  addSubview(mBackgroundTextField);
  sendSubviewToBack(mBackgroundTextField.get());
}

void ZDMultilineTextField::setContentInset(ui::EdgeInsets insets) {
  insets.top = 4;
  ui::TextView::setContentInset(insets);
}

void ZDMultilineTextField::setContentOffset(ui::Point offset) {
  ui::TextView::setContentOffset(offset);
  // The background exists only from awakeFromNib on, and an offset may be set earlier.
  if (!mBackgroundTextField) return;
  const ui::Size size = mBackgroundTextField->frame().size;
  // Subviews scroll with the content, so moving the background to the offset cancels the scroll.
  mBackgroundTextField->setFrame(ui::Rect{{std::floor(offset.x), std::floor(offset.y)}, size});
}

void ZDDefaultTextView::willMoveToSuperview(ui::View* superview) {
  ui::TextView::willMoveToSuperview(superview);
  // The picture belongs to the superview, so it would stay behind when this view leaves.
  if (!superview && mBgView) mBgView->removeFromSuperview();
}

void ZDDefaultTextView::didMoveToSuperview() {
  ui::TextView::didMoveToSuperview();
  if (!superview()) return;
  if (!mBgView) {
    ns::Ref<ui::Image> frameImage = ZDImageLoader::loadImage("ZDTextViewFrame.png");
    mBgView = ns::make<ui::ImageView>(frame());
    mBgView->setImage(frameImage ? frameImage->stretchableImage(7, 7) : nullptr);
  }
  superview()->insertSubviewBelow(mBgView, this);
}

void ZDDefaultTextView::setFrame(ui::Rect frame) {
  ui::TextView::setFrame(frame);
  if (mBgView) mBgView->setFrame(frame);
}
