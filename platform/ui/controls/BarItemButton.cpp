// Bar buttons' panels.
#include "platform/ui/controls/BarItemButton.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Shapes.h"

namespace ui {
namespace {

// Paints a panel and its border, then lets Button draw the caption on top. The constructor sets
// the font before measuring, since the frame's width comes from the measured caption. kPoint ties
// the parts of a back button together: the depth of its tip, the caption's inset and the extra
// width.
constexpr double kPoint = 10.0;
constexpr double kRadius = 5.0;

// The back button's outline: rounded on the right, a point on the left.
void addBackShape(Context& context, const Rect& rect) {
  const double left = rect.minX(), top = rect.minY(), right = rect.maxX(), bottom = rect.maxY();
  // The path starts at the tip, halfway down the left side, and runs clockwise; closing it draws
  // the lower slant back to the tip.
  context.moveToPoint(left, rect.midY());
  context.addLineToPoint(left + kPoint, top);
  context.addArcToPoint(right, top, right, top + kRadius, kRadius);
  context.addArcToPoint(right, bottom, right - kRadius, bottom, kRadius);
  context.addLineToPoint(left + kPoint, bottom);
  context.closePath();
}

}  // namespace

BarItemButton::BarItemButton(std::string caption, BarButtonItemStyle style, bool isBackButton)
    : Button(std::move(caption)), style_(style), back_(isBackButton) {
  titleLabel().setFont(Font::boldSystemFont(12));
  setBackgroundColour(Colour::clear());
  // Button moves a title by half the difference of its insets, so this 5-point inset shifts the
  // caption 2.5 points away from the tip.
  if (back_) setTitleEdgeInsets(EdgeInsets{0, kPoint / 2, 0, 0});
  const Size text = sizeWithFont(title(), titleLabel().font());
  // A caption 40.3 points wide rounds up to 41 and gives a width of 61, or 66 for a back button.
  setFrame(Rect::make(0, 0, std::max(30.0, std::ceil(text.width) + 20 + (back_ ? kPoint / 2 : 0)), kHeight));
}

void BarItemButton::drawRect(Context& context, const Rect& rect) {
  // A back button keeps its panel even in the plain style.
  if (style_ != BarButtonItemStyle::Plain || back_) {
    const Colour base = style_ == BarButtonItemStyle::Done ? Colour{0.2, 0.4, 0.85, 1} : Colour{0, 0, 0, 0.25};
    const Colour fill = isHighlighted() ? base.withAlpha(0.6) : base;
    // The half-point offsets let the 1-point border fill whole points: at a height of 30 the top
    // edge lies at 1.5 and its stroke covers 1 to 2.
    const Rect panel = rect.insetBy(0.5, 1.5);
    const auto outline = [&] {
      context.beginPath();
      if (back_) {
        addBackShape(context, panel);
      } else {
        addRoundedRect(context, panel, kRadius);
      }
    };
    outline();
    context.setFillColour(fill);
    context.fillPath();
    // The outline is built again for the stroke, so the border does not depend on a path surviving
    // fillPath().
    outline();
    context.setStrokeColour(Colour{0, 0, 0, 0.5});
    context.setLineWidth(1);
    context.strokePath();
  }
  Button::drawRect(context, rect);
}

}  // namespace ui
