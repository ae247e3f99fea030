// ui::ScrollView: a view whose bounds origin is the content offset into a larger content (the
// platform's scroll view): content size, content insets, paging, and a delegate told of scrolls and
// drags. A touch that moves more than kDragThreshold points drags the content (within the offsets the
// content allows, without bouncing); with paging on, letting go settles on the nearest page, which is
// reported as a deceleration ending on the next turn of the main run loop. Offsets set in code are
// not limited; an animated one ends at once, with the animation's end reported on the next turn.
//
// Touches a subview does not take reach the scroll view (views pass them up); a subview's own
// tracking is not cancelled by a drag. The setters of the offset, size and insets are virtual so
// that text views can adjust them. The delegate is not retained. Main thread only.
//
//   idle --touch moves > threshold--> dragging (will begin dragging) --ends--> idle (did end dragging)
//                                              --ends, paging moves on--> decelerating --next turn--> idle
#pragma once

#include "platform/ui/views/EdgeInsets.h"
#include "platform/ui/views/View.h"

namespace ui {

class ScrollView;

// What a scroll view tells its owner. The defaults do what an absent delegate method does.
class ScrollViewDelegate {
 public:
  virtual void scrollViewDidScroll(ScrollView&) {}
  virtual void scrollViewWillBeginDragging(ScrollView&) {}
  virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}

 protected:
  ~ScrollViewDelegate() = default;
};

class ScrollView : public View {
 public:
  static constexpr double kDragThreshold = 10.0;

  explicit ScrollView(Rect frame = {});

  Point contentOffset() const { return bounds().origin; }
  virtual void setContentOffset(Point offset);
  void setContentOffset(Point offset, bool animated);
  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size size);
  EdgeInsets contentInset() const { return contentInset_; }
  virtual void setContentInset(EdgeInsets insets);
  // The least and greatest offsets a drag reaches: from minus the insets to the content's far edge
  // plus the insets less the bounds (never below the least).
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Scrolls the least distance that shows the rectangle (content coordinates), within the limits.
  void scrollRectToVisible(const Rect& rect, bool animated);

  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool paging) { paging_ = paging; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  bool isTracking() const { return tracking_; }

  ScrollViewDelegate* delegate() const { return delegate_; }
  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesMoved(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 protected:
  ~ScrollView() override;
  // Whether the touch that just ended was a drag (subclasses leave taps to themselves otherwise).
  bool lastTouchDragged() const { return lastTouchDragged_; }
  // Called after every change of the offset (before the delegate hears of it).
  virtual void contentOffsetChanged() {}

 private:
  Point clamp(Point offset) const;
  // Where a drag's touch is, in coordinates that do not move with the content.
  Point fixedLocation(const Touch& touch) const;
  void endDrag();

  Size contentSize_;
  EdgeInsets contentInset_;
  bool paging_ = false;
  bool scrollEnabled_ = true;
  bool scrollsToTop_ = true;
  bool showsHorizontal_ = true;
  bool showsVertical_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  bool lastTouchDragged_ = false;
  Point touchStart_;
  Point offsetAtTouchStart_;
  ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace ui
