// The panels' and cell backgrounds' outline.
#include "social/dashboard/images/ZDEdgePath.h"

// Builds the closed outline in one pass over the top and then the bottom. Either top branch leaves
// the current point on the right edge, so the bottom can continue from it whether its own corners
// are round or square.
void ZDAddEdgePath(ui::Context& context, const ui::Rect& rect, bool roundTop, bool roundBottom,
                   double radius) {
  const double x = rect.origin.x;
  const double y = rect.origin.y;
  const double w = rect.size.width;
  const double h = rect.size.height;
  context.moveToPoint(x, h / 2);
  if (roundTop) {
    context.addArcToPoint(x, y, w / 2, y, radius);
    context.addArcToPoint(w, y, w, h / 2, radius);
  } else {
    context.addLineToPoint(x, y);
    context.addLineToPoint(w, y);
    context.addLineToPoint(w, h / 2);
  }
  if (roundBottom) {
    context.addArcToPoint(w, h, w / 2, h, radius);
    context.addArcToPoint(x, h, x, h / 2, radius);
  } else {
    context.addLineToPoint(w, h);
    context.addLineToPoint(x, h);
    context.addLineToPoint(x, h / 2);
  }
  // After a rounded bottom this draws the rest of the left edge.
  context.closePath();
}
