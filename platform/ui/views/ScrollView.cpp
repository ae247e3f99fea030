// Offsets, limits, drags and paging of a scroll view.
#include "platform/ui/views/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"

namespace ui {

// The bounds origin is the only store of the offset, and changes made here go through
// setContentOffset(Point), which asks for layout, calls the subclass hook and then tells the
// delegate. A touch records its start, becomes a drag past the threshold, and on ending or being
// cancelled goes to endDrag, which settles on a page when paging is on. The end reports are queued
// on the main run loop under this view, and the destructor cancels them.
ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() { ns::RunLoop::main().cancelPerformRequests(this); }

void ScrollView::setContentOffset(Point offset) {
  // An unchanged offset causes no layout and no calls, which also ends the recursion when a
  // delegate sets the same offset again from its scroll call.
  if (offset == contentOffset()) return;
  setBounds(Rect{offset, bounds().size});
  setNeedsLayout();
  // The hook or the delegate may release the view, and delegate_ is read after the hook.
  ns::Ref<View> keepAlive(this);
  contentOffsetChanged();
  if (delegate_ != nullptr) delegate_->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  setContentOffset(offset);
  if (!animated) return;
  ns::Weak<ScrollView> weak(this);
  // The report is queued even if the offset did not change, and comes after the caller has
  // returned.
  ns::RunLoop::main().performAfterDelay(
      0,
      [weak] {
        ns::Ref<ScrollView> self = weak.lock();
        if (self && self->delegate_ != nullptr) self->delegate_->scrollViewDidEndScrollingAnimation(*self);
      },
      this);
}

void ScrollView::setContentSize(Size size) {
  contentSize_ = size;
  setNeedsLayout();
}

void ScrollView::setContentInset(EdgeInsets insets) {
  contentInset_ = insets;
  setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const { return Point{-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
  const Point least = minimumContentOffset();
  const Size size = bounds().size;
  // With content 1000 high, bounds 400 and insets of 20 above and 30 below, offsets run from -20
  // to 630. Content 300 high would give -70, so the maximum becomes -20 and nothing scrolls. This
  // also keeps the lower limit from exceeding the upper one, which std::clamp requires.
  return Point{std::max(least.x, contentSize_.width + contentInset_.right - size.width),
               std::max(least.y, contentSize_.height + contentInset_.bottom - size.height)};
}

Point ScrollView::clamp(Point offset) const {
  const Point least = minimumContentOffset();
  const Point most = maximumContentOffset();
  return Point{std::clamp(offset.x, least.x, most.x), std::clamp(offset.y, least.y, most.y)};
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  const Rect visible = bounds();
  Point offset = visible.origin;
  // Each axis: the far edge into view, then the near edge (which wins for a rectangle too big).
  if (rect.maxX() > visible.maxX()) offset.x = rect.maxX() - visible.size.width;
  // This compares with the offset already moved: with 0 to 100 visible, a rectangle from 150 to
  // 300 first gives 200, then 150.
  if (rect.minX() < offset.x) offset.x = rect.minX();
  if (rect.maxY() > visible.maxY()) offset.y = rect.maxY() - visible.size.height;
  if (rect.minY() < offset.y) offset.y = rect.minY();
  setContentOffset(clamp(offset), animated);
}

// Scrolling shifts this view's own coordinates, so measuring in them would feed each scroll back
// into the drag distance.
Point ScrollView::fixedLocation(const Touch& touch) const { return touch.locationInView(superview()); }

void ScrollView::touchesBegan(const std::vector<Touch>& touches) {
  if (touches.empty()) return;
  tracking_ = true;
  dragging_ = false;
  // Cleared only when a new touch begins, so subclasses can still ask after endDrag has reset
  // dragging_.
  lastTouchDragged_ = false;
  touchStart_ = fixedLocation(touches.front());
  offsetAtTouchStart_ = contentOffset();
}

void ScrollView::touchesMoved(const std::vector<Touch>& touches) {
  if (touches.empty() || !tracking_ || !scrollEnabled_) return;
  const Point now = fixedLocation(touches.front());
  const Point moved{now.x - touchStart_.x, now.y - touchStart_.y};
  ns::Ref<View> keepAlive(this);
  if (!dragging_) {
    // Exactly 10 points, such as 6 across and 8 down, is not yet a drag.
    if (std::hypot(moved.x, moved.y) <= kDragThreshold) return;
    dragging_ = true;
    lastTouchDragged_ = true;
    if (delegate_ != nullptr) delegate_->scrollViewWillBeginDragging(*this);
  }
  // The offset comes from the whole movement since the touch began: starting at 100, a finger 30
  // points higher gives 130.
  setContentOffset(clamp(Point{offsetAtTouchStart_.x - moved.x, offsetAtTouchStart_.y - moved.y}));
}

void ScrollView::touchesEnded(const std::vector<Touch>& /*touches*/) {
  tracking_ = false;
  if (dragging_) endDrag();
}

void ScrollView::touchesCancelled(const std::vector<Touch>& /*touches*/) {
  tracking_ = false;
  if (dragging_) endDrag();
}

void ScrollView::endDrag() {
  ns::Ref<View> keepAlive(this);
  dragging_ = false;
  Point settled = contentOffset();
  if (paging_) {
    const Size page = bounds().size;
    // With pages 320 wide, an offset of 500 is 1.56 pages and settles at 640. An empty page size
    // is skipped to avoid dividing by zero.
    if (page.width > 0) settled.x = std::round(settled.x / page.width) * page.width;
    if (page.height > 0) settled.y = std::round(settled.y / page.height) * page.height;
    // The last page may be partial: content 800 wide without insets stops at 480, not 640.
    settled = clamp(settled);
  }
  const bool decelerates = settled != contentOffset();
  if (delegate_ != nullptr) delegate_->scrollViewDidEndDragging(*this, decelerates);
  if (!decelerates) return;
  // Set before the move so that the delegate sees isDecelerating() during the scroll call.
  decelerating_ = true;
  setContentOffset(settled);
  ns::Weak<ScrollView> weak(this);
  ns::RunLoop::main().performAfterDelay(
      0,
      [weak] {
        ns::Ref<ScrollView> self = weak.lock();
        // If two drags settle before the run loop turns, the first report clears the flag and the
        // second does nothing.
        if (!self || !self->decelerating_) return;
        self->decelerating_ = false;
        if (self->delegate_ != nullptr) self->delegate_->scrollViewDidEndDecelerating(*self);
      },
      this);
}

}  // namespace ui
