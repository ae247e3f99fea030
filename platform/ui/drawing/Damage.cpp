// Accumulating the changed area of a view tree per compositor.
#include "platform/ui/drawing/Damage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

// Merges changed rectangles into one bounding box per consumer; a change reaches the shares that
// exist when it is added, and a take empties one share without touching the others.
DirtyArea DirtyArea::everything() {
  DirtyArea area;
  area.addEverything();
  return area;
}

void DirtyArea::add(const Rect& rect) {
  if (everything_) return;
  if (!std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width) ||
      !std::isfinite(rect.size.height)) {
    everything_ = true;
    return;
  }
  if (rect.isEmpty()) return;
  // Until hasRect_ is set, rect_ stands for no area, so the first rectangle replaces it instead of
  // being joined to it.
  rect_ = hasRect_ ? rect_.unionWith(rect) : rect;
  hasRect_ = true;
}

void Damage::add(const Rect& rect) {
  for (Share& share : shares_) share.area.add(rect);
}

void Damage::addEverything() {
  for (Share& share : shares_) share.area.addEverything();
}

DirtyArea Damage::take(const void* consumer) {
  auto found = std::find_if(shares_.begin(), shares_.end(),
                            [consumer](const Share& s) { return s.consumer == consumer; });
  if (found == shares_.end()) {
    // The empty share makes later changes collect for this consumer, while this first take reports
    // everything.
    shares_.push_back(Share{consumer, DirtyArea{}});
    return DirtyArea::everything();
  }
  return std::exchange(found->area, DirtyArea{});
}

void Damage::forget(const void* consumer) {
  std::erase_if(shares_, [consumer](const Share& s) { return s.consumer == consumer; });
}

}  // namespace ui
