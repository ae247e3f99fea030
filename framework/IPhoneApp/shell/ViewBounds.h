// ViewBounds: a view's frame in points (origin top left of its superview) and, where it comes from
// calculateViewBounds, the content scale that goes with it.
#pragma once

struct ViewBounds {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float content_scale = 1.0f;

  bool operator==(const ViewBounds&) const = default;
};
