// Rounded rectangles.
#include "platform/ui/drawing/Shapes.h"

#include <algorithm>

namespace ui {

// Only appends to the current path, so the caller begins it beforehand and paints it afterwards.
void addRoundedRect(Context& context, const Rect& rect, double radius) {
  // A 40 by 20 rectangle with radius 15 gets 10. The outer max turns a negative radius or side
  // into 0.
  radius = std::max(0.0, std::min(radius, std::min(rect.size.width, rect.size.height) / 2));
  const double left = rect.minX(), top = rect.minY(), right = rect.maxX(), bottom = rect.maxY();
  context.moveToPoint(left, top + radius);
  context.addArcToPoint(left, top, left + radius, top, radius);
  context.addArcToPoint(right, top, right, top + radius, radius);
  context.addArcToPoint(right, bottom, right - radius, bottom, radius);
  context.addArcToPoint(left, bottom, left, bottom - radius, radius);
  context.closePath();
}

void drawRoundedPanel(Context& context, const Rect& rect, double radius, const Colour& fill, const Colour& edge) {
  context.beginPath();
  addRoundedRect(context, rect, radius);
  context.setFillColour(fill);
  context.fillPath();
  if (edge.alpha <= 0) return;
  context.beginPath();
  // Half the line width inward keeps the stroke inside the panel: for a left edge at 0, the line
  // runs along 0.5 and covers 0 to 1.
  addRoundedRect(context, rect.insetBy(0.5, 0.5), radius);
  context.setStrokeColour(edge);
  context.setLineWidth(1);
  context.strokePath();
}

}  // namespace ui
