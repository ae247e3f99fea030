// Touch locations in a view's coordinates.
#include "platform/ui/views/Touch.h"

#include "platform/ui/views/DrawnGeometry.h"
#include "platform/ui/views/View.h"

namespace ui {

// Both conversions use the target's drawn geometry at the time of the call, so asking again after
// the view has moved can give another point for the same touch.
Point Touch::locationInView(const View* target) const {
  return target == nullptr ? location : pointFromWindowAsDrawn(*target, location);
}

Point Touch::previousLocationInView(const View* target) const {
  return target == nullptr ? previousLocation : pointFromWindowAsDrawn(*target, previousLocation);
}

}  // namespace ui
