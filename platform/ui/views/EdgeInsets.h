// ui::EdgeInsets: distances in from a rectangle's four edges (the platform's edge insets), by value.
#pragma once

#include "platform/ui/views/Geometry.h"

namespace ui {

struct EdgeInsets {
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;

  Rect inset(const Rect& rect) const {
    return Rect::make(rect.origin.x + left, rect.origin.y + top, rect.size.width - left - right,
                      rect.size.height - top - bottom);
  }
  bool operator==(const EdgeInsets&) const = default;
};

}  // namespace ui
