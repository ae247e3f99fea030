// Touch locations in a view's coordinates.
#include "platform/ui/views/Touch.h"

#include "platform/ui/views/View.h"

namespace ui {

Point Touch::locationInView(const View* target) const {
  return target == nullptr ? location : target->convertPointFromView(location, nullptr);
}

Point Touch::previousLocationInView(const View* target) const {
  return target == nullptr ? previousLocation : target->convertPointFromView(previousLocation, nullptr);
}

}  // namespace ui
