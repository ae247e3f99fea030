// Conversions by presentation values.
#include "platform/ui/views/DrawnGeometry.h"

#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

// Undoes the drawn placement: take off the centre, invert the transform, then go from the middle
// of the bounds to their origin. With centre (50,40), size 20x10, origin (0,0) and no transform,
// (45,38) becomes (-5,-2) and then (5,3).
Point pointIntoViewAsDrawn(const View& view, Point inSuperview) {
  const Point centre = view.presentationCenter();
  const Size size = view.presentationBoundsSize();
  const Point origin = view.bounds().origin;
  const Point local = view.presentationTransform().inverted().apply(
      Point{inSuperview.x - centre.x, inSuperview.y - centre.y});
  return Point{local.x + origin.x + size.width / 2, local.y + origin.y + size.height / 2};
}

Point pointToWindowAsDrawn(const View& view, Point point) {
  // The topmost view's own centre and transform are not applied, so the result is in its
  // coordinates.
  for (const View* at = &view; at->superview() != nullptr; at = at->superview()) {
    const Point centre = at->presentationCenter();
    const Size size = at->presentationBoundsSize();
    const Point origin = at->bounds().origin;
    const Point turned = at->presentationTransform().apply(
        Point{point.x - origin.x - size.width / 2, point.y - origin.y - size.height / 2});
    point = Point{turned.x + centre.x, turned.y + centre.y};
  }
  return point;
}

Point pointFromWindowAsDrawn(const View& view, Point inWindow) {
  // The chain is gathered from the view upward but must be undone from the top downward, hence the
  // reverse walk.
  std::vector<const View*> chain;
  for (const View* at = &view; at->superview() != nullptr; at = at->superview()) chain.push_back(at);
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) inWindow = pointIntoViewAsDrawn(**at, inWindow);
  return inWindow;
}

}  // namespace ui
