// The loading overlay's view.
#include "social/dashboard/pages/ZDLoadingView.h"

#include <cmath>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/Animations.h"
#include "social/dashboard/images/ZDPatternedGradientView.h"

namespace {

// The animation's end call, which reaches the view only while it lives.
ui::Animations::DidStop whenStopped(ZDLoadingView* view, void (*then)(ZDLoadingView&)) {
  // The animation may outlast the view. The weak reference then fails to lock and the step is
  // skipped; otherwise alive holds the view through the step, even when that step takes it out of
  // its superview.
  return [weak = ns::Weak<ZDLoadingView>(view), then](const std::string&, bool, void*) {
    if (ns::Ref<ZDLoadingView> alive = weak.lock()) then(*alive);
  };
}

}  // namespace

void ZDLoadingView::setFrame(ui::Rect frame) {
  ui::View::setFrame(frame);
  // Tiling reads bounds(), so it has to follow the base call that sets the new size.
  tileEdgeViews();
}

void ZDLoadingView::tileEdgeViews() {
  auto* left = dynamic_cast<ZDPatternedGradientView*>(mLeftView.get());
  // A frame can be set before the outlets and edges are in place; tiling then waits for a later
  // setFrame.
  if (left == nullptr || !mRightView || !mCenterImage || left->patternImage() == nullptr) return;
  const double patternWidth = left->patternImage()->size().width;
  // The width is a divisor below, so zero must not get through.
  if (patternWidth <= 0) return;
  const ui::Rect centre = mCenterImage->frame();
  const double height = mContentContainer ? mContentContainer->bounds().size.height : centre.size.height;
  // Rounds up to whole patterns and lets the excess run off the outer side, so the pattern meets
  // the centre image at a tile boundary. With a pattern 32 wide and the centre starting at 100,
  // ceil(3.125) gives 4 tiles, 128 wide, placed from -28 to 100.
  const double leftWidth = patternWidth * std::ceil(centre.origin.x / patternWidth);
  mLeftView->setFrame(ui::Rect::make(centre.origin.x - leftWidth, 0, leftWidth, height));
  const double rightEdge = centre.maxX();
  // The same rounding to the right, using the left pattern's width: in a view 320 wide with the
  // centre ending at 220, the 100 left over take 4 tiles of 32, from 220 to 348.
  const double rightWidth = patternWidth * std::ceil((bounds().size.width - rightEdge) / patternWidth);
  mRightView->setFrame(ui::Rect::make(rightEdge, 0, rightWidth, height));
}

void ZDLoadingView::playAppearTransition(bool animated) {
  if (mAppearing || mDisappearing || !mContentContainer || !mBackgroundView) return;
  const ui::Rect view = bounds();
  ui::Rect end = mContentContainer->frame();
  // The resting place is centred at the bottom. In a 320 by 480 view, a container 200 by 100 ends
  // at (60, 380), and an animated one starts 100 lower, at y 480, just out of sight.
  end.origin.x = (view.size.width - end.size.width) / 2;
  end.origin.y = view.size.height - end.size.height;
  if (animated) {
    // The starting values are set before beginAnimations so that they apply at once; only the
    // changes between begin and commit are animated.
    mContentContainer->setFrame(end.offsetBy(0, end.size.height));
    mBackgroundView->setAlpha(0.0);
    mAppearing = true;
    ui::Animations& animations = ui::Animations::shared();
    animations.beginAnimations("ZDLoadingAppear");
    animations.setAnimationDuration(kAppearSeconds);
    animations.setAnimationDidStop(whenStopped(this, [](ZDLoadingView& v) { v.appearTransitionDidStop(); }));
  }
  // Shared by both paths: animated, these are the end values of the open block; otherwise they
  // take effect directly and mAppearing stays false, so a later disappearance need not queue.
  mContentContainer->setFrame(end);
  mBackgroundView->setAlpha(kShadeAlpha);
  if (animated) ui::Animations::shared().commitAnimations();
}

void ZDLoadingView::appearTransitionDidStop() {
  mAppearing = false;
  if (!mDisappearIsQueued) return;
  // Cleared before the start, so the queued request is used once.
  mDisappearIsQueued = false;
  startDisappearing();
}

void ZDLoadingView::playDisappearTransition(const ZDDelegate& delegate) {
  if (mDisappearing || mDisappearIsQueued) return;
  // Stored before the queue test, because a queued disappearance takes no argument and reads the
  // delegate from here. A repeated request returns above and leaves the first delegate in place.
  mDisappearDelegate = delegate;
  if (mAppearing) {
    mDisappearIsQueued = true;
    return;
  }
  startDisappearing();
}

void ZDLoadingView::startDisappearing() {
  mDisappearing = true;
  // Set outside the animation block, so the fade starts from the full shade.
  if (mBackgroundView) mBackgroundView->setAlpha(kShadeAlpha);
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("ZDLoadingDisappear");
  animations.setAnimationDuration(kDisappearSeconds);
  animations.setAnimationDidStop(whenStopped(this, [](ZDLoadingView& v) { v.disappearTransitionDidStop(); }));
  if (mBackgroundView) mBackgroundView->setAlpha(0.0);
  if (mContentContainer) {
    ui::Rect below = mContentContainer->frame();
    // Moves the container's top to the view's bottom edge, for example from y 380 to 480 in a view
    // 480 high.
    below.origin.y = bounds().size.height;
    mContentContainer->setFrame(below);
  }
  animations.commitAnimations();
}

void ZDLoadingView::disappearTransitionDidStop() {
  mDisappearing = false;
  // The member is emptied before the call, so the view no longer holds the delegate while it runs,
  // and a new one stored during the call is not wiped afterwards.
  const ZDDelegate delegate = mDisappearDelegate;
  mDisappearDelegate = ZDDelegate();
  if (delegate.isValid()) delegate.invoke();
  removeFromSuperview();
}
