// Points converted by the views' presentation values (where they are drawn now) instead of their
// model values: touches go by what the player sees under the finger, also while views move. At
// rest the two agree. Main thread only.
#pragma once

#include "platform/ui/views/Geometry.h"

namespace ui {

class View;

// A point of the superview's coordinates in the view's own, the view placed as it is drawn.
Point pointIntoViewAsDrawn(const View& view, Point inSuperview);
// A point of the view's coordinates in those of the top of its tree (the window's), and back.
Point pointToWindowAsDrawn(const View& view, Point point);
Point pointFromWindowAsDrawn(const View& view, Point inWindow);

}  // namespace ui
