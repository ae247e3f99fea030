// ShownViews: a window's view tree walked once, in drawing order, into the views a player sees at
// rest: each with its rectangle on the screen, what of it the clipping views, the screen and the
// keyboard's keys let show, and what it takes from the views it lies in (the row, an alert, whether
// touches reach it, its opacity, a slide it waits for). A hidden or clear view does not show, nor
// does what lies in it; what the keyboard's keys cover wholly does not show. Also the tests of place
// and kinship the page's rules share. Main thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ui/views/Geometry.h"
#include "platform/ui/views/View.h"

namespace ui {
class TableViewCell;
}

namespace page_check {

// A view as it shows at rest.
struct Shown {
  ui::View* view = nullptr;
  ui::Rect screen;              // its bounds on the screen
  ui::Rect visible;             // what of it the clipping views, the screen and the keyboard let show
  ui::View* clipper = nullptr;  // the nearest view that clips it
  bool scrolling = false;       // the nearest clipping view scrolls
  bool parked = false;          // it or a view it lies in rests off its place for a slide
  ui::TableViewCell* row = nullptr;
  bool inAlert = false;
  bool touchable = false;  // touches reach it through the views it lies in
  double alpha = 1;        // its opacity times theirs
};

// The views of the window that show, in drawing order; `screen` is the screen's rectangle, `parked`
// the class names of views resting off their place for a slide (with their subviews).
std::vector<Shown> shownViews(ui::View& window, const ui::Rect& screen, const std::set<std::string>& parked);

// A view as a finding names it: its class and its rectangle on the screen.
std::string describe(const ui::View& view);
// The view's bounds on the screen.
ui::Rect screenRectOf(const ui::View& view);

// Whether `inner` lies inside `outer`, with half a point to spare.
bool within(const ui::Rect& inner, const ui::Rect& outer);
double area(const ui::Rect& rect);
// Whether the two overlap by more than a square point.
bool meets(const ui::Rect& a, const ui::Rect& b);

// Whether `ancestor` is `view` or a view it lies in.
bool isAncestor(const ui::View* ancestor, const ui::View* view);
// Whether one of the two lies in the other (or they are one).
bool related(const ui::View* a, const ui::View* b);
// The nearest of `view` and the views it lies in that is a `Kind`; null when none is.
template <class Kind>
const Kind* enclosing(const ui::View* view) {
  for (const ui::View* at = view; at != nullptr; at = at->superview())
    if (const auto* found = dynamic_cast<const Kind*>(at)) return found;
  return nullptr;
}

// A control that answers a touch where it shows: one with an action, or one that changes itself
// when touched.
bool isTouchableControl(const Shown& item);

}  // namespace page_check
