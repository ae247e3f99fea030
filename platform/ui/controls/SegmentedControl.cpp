// Segments, their taps and drawing.
#include "platform/ui/controls/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Shapes.h"
#include "platform/ui/text/TextDrawing.h"

namespace ui {

// Holds a row of equal segments, maps touches to them and draws them. selected_ is an index into
// segments_ or kNoSegment, and each change to the list adjusts it so that it stays on the same
// segment or is cleared. Hit testing and drawing both go through segmentRect, so a tap lands on
// the segment seen there. Only touchesEnded sends value changed; the setters just store and ask
// for a redraw.
SegmentedControl::SegmentedControl(std::vector<std::string> titles, Rect frame) : Control(frame) {
  setBackgroundColour(Colour::clear());
  for (std::string& title : titles) segments_.push_back(Segment{std::move(title), nullptr, true});
}

void SegmentedControl::insertSegmentWithTitle(std::string title, int index) {
  // A negative index inserts at the front and one past the end appends.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, numberOfSegments()));
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), Segment{std::move(title), nullptr, true});
  // Inserting at or before the selection pushes it right: with 1 selected, an insert at 1 makes it
  // 2. With no selection, -1 is below any position and stays.
  if (selected_ >= static_cast<int>(at)) ++selected_;
  setNeedsDisplay();
}

void SegmentedControl::insertSegmentWithImage(ns::Ref<Image> image, int index) {
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, numberOfSegments()));
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), Segment{std::nullopt, std::move(image), true});
  if (selected_ >= static_cast<int>(at)) ++selected_;
  setNeedsDisplay();
}

void SegmentedControl::removeSegmentAtIndex(int index) {
  if (index < 0 || index >= numberOfSegments()) return;
  segments_.erase(segments_.begin() + index);
  // Removing the selected segment clears the selection rather than passing it to a neighbour. With
  // 2 selected, removing 0 makes it 1, and removing 3 leaves it at 2.
  if (selected_ == index) {
    selected_ = kNoSegment;
  } else if (selected_ > index) {
    --selected_;
  }
  setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
  segments_.clear();
  selected_ = kNoSegment;
  setNeedsDisplay();
}

std::optional<std::string> SegmentedControl::titleForSegmentAtIndex(int index) const {
  if (index < 0 || index >= numberOfSegments()) return std::nullopt;
  return segments_[static_cast<std::size_t>(index)].title;
}

void SegmentedControl::setTitle(std::string title, int index) {
  if (index < 0 || index >= numberOfSegments()) return;
  // The whole segment is replaced, so an image it had goes away; the enabled flag is read from the
  // old segment before the assignment.
  segments_[static_cast<std::size_t>(index)] = Segment{std::move(title), nullptr,
                                                       segments_[static_cast<std::size_t>(index)].enabled};
  setNeedsDisplay();
}

void SegmentedControl::setImage(ns::Ref<Image> image, int index) {
  if (index < 0 || index >= numberOfSegments()) return;
  // The mirror of setTitle: the title is dropped and the enabled flag carried over.
  segments_[static_cast<std::size_t>(index)] = Segment{std::nullopt, std::move(image),
                                                       segments_[static_cast<std::size_t>(index)].enabled};
  setNeedsDisplay();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(int index) const {
  return index >= 0 && index < numberOfSegments() && segments_[static_cast<std::size_t>(index)].enabled;
}

void SegmentedControl::setEnabledForSegmentAtIndex(bool enabled, int index) {
  if (index < 0 || index >= numberOfSegments()) return;
  segments_[static_cast<std::size_t>(index)].enabled = enabled;
  setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  // An index out of range clears the selection. A disabled segment can be selected this way,
  // though not by a tap.
  selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setSegmentedControlStyle(SegmentedControlStyle style) {
  style_ = style;
  setNeedsDisplay();
}

void SegmentedControl::setTintColour(std::optional<Colour> colour) {
  tint_ = std::move(colour);
  setNeedsDisplay();
}

Rect SegmentedControl::segmentRect(int index) const {
  const Rect all = bounds();
  // The lower limit of 1 avoids dividing by zero when there are no segments.
  const double width = all.size.width / std::max(1, numberOfSegments());
  // Both edges are floored and the width is their difference, so neighbours meet without gap or
  // overlap. Four segments in 50 points have edges 0, 12, 25, 37 and 50, and widths 12, 13, 12 and
  // 13.
  return Rect::make(all.origin.x + std::floor(width * index), all.origin.y,
                    std::floor(width * (index + 1)) - std::floor(width * index), all.size.height);
}

int SegmentedControl::segmentAtPoint(Point point) const {
  if (!bounds().contains(point)) return kNoSegment;
  for (int i = 0; i < numberOfSegments(); ++i) {
    if (segmentRect(i).contains(point)) return i;
  }
  // Reached inside the bounds when there are no segments, or past the last floored edge: one
  // segment in 50.5 points ends at 50.
  return kNoSegment;
}

void SegmentedControl::touchesEnded(const std::vector<Touch>& touches) {
  // Found before the base call, which clears the tracking flag this test needs.
  const int segment = !touches.empty() && isTracking() ? segmentAtPoint(touches.front().locationInView(this)) : kNoSegment;
  ns::Ref<View> keepAlive(this);
  // Touch up goes out before value changed, while selected_ still holds the old segment.
  Control::touchesEnded(touches);
  // Checked after the touch-up actions, which may have disabled or removed segments; the check
  // also covers an index now out of range. Tapping the segment already selected passes and sends
  // value changed again.
  if (segment == kNoSegment || !isEnabledForSegmentAtIndex(segment)) return;
  // A momentary control reports the tapped segment to its actions and then lets go of it.
  selected_ = segment;
  setNeedsDisplay();
  sendActionsForControlEvents(kControlEventValueChanged);
  if (momentary_) selected_ = kNoSegment;
}

Rect SegmentedControl::drawingArea() const {
  Size reach;
  for (const Segment& segment : segments_) {
    if (!segment.image) continue;
    // An image is centred in its segment, so it reaches at most half its size from a point within
    // the bounds. A 40 by 60 image needs 20 points more at the sides and 30 above and below. The
    // largest reach on each axis is kept.
    reach.width = std::max(reach.width, segment.image->size().width / 2);
    reach.height = std::max(reach.height, segment.image->size().height / 2);
  }
  // Negative insets grow the rectangle.
  return bounds().insetBy(-reach.width, -reach.height);
}

void SegmentedControl::drawRect(Context& context, const Rect& rect) {
  // The tint counts only in the bar style; in the others it is stored but not drawn.
  const Colour base = style_ == SegmentedControlStyle::Bar && tint_ ? *tint_ : Colour::grey(0.97, 1);
  const Colour chosen = style_ == SegmentedControlStyle::Bar && tint_ ? tint_->withAlpha(0.6) : Colour{0.15, 0.45, 0.9, 1};
  drawRoundedPanel(context, rect, 6, base, Colour::grey(0.5, 1));
  const Font font = Font::boldSystemFont(style_ == SegmentedControlStyle::Bar ? 12 : 14);
  for (int i = 0; i < numberOfSegments(); ++i) {
    const Segment& segment = segments_[static_cast<std::size_t>(i)];
    const Rect area = segmentRect(i);
    if (i == selected_) {
      context.setFillColour(chosen);
      // Inset by a point so that the fill leaves the panel's edge visible.
      context.fillRect(area.insetBy(1, 1));
    }
    // Each segment but the first draws the line on its left, which puts one line between
    // neighbours.
    if (i > 0) {
      context.setFillColour(Colour::grey(0.5, 1));
      context.fillRect(Rect::make(area.minX(), area.minY(), 1, area.size.height));
    }
    // A disabled control dims all its segments, a disabled segment only itself.
    const double alpha = segment.enabled && isEnabled() ? 1.0 : 0.4;
    if (segment.image) {
      const Size size = segment.image->size();
      segment.image->drawInRect(context,
                                Rect::make(area.midX() - size.width / 2, area.midY() - size.height / 2, size.width,
                                           size.height),
                                alpha);
    } else if (segment.title) {
      // Measured at the width it is drawn in, 2 points clear on each side, so that the height used
      // for centring matches the cut-off title.
      const Size text = sizeWithFont(*segment.title, font, area.size.width - 4, LineBreakMode::TailTruncation);
      context.setFillColour((i == selected_ ? Colour::white() : Colour::grey(0.3, 1)).withAlpha(alpha));
      drawTextInRect(context, *segment.title,
                     Rect::make(area.minX() + 2, area.minY() + std::floor((area.size.height - text.height) / 2),
                                area.size.width - 4, text.height),
                     font, LineBreakMode::TailTruncation, TextAlignment::Center, 1);
    }
  }
}

}  // namespace ui
