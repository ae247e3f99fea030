// GestureRibbon: sampling, thinning and the strip.
#include "game/gameplay/kick/GestureRibbon.h"

#include <algorithm>

// Turns a timed gesture into strip geometry in three stages, each reading the list the one before
// filled: samples, kept points, vertices. The stages append, so they run once, in this order, on a
// new ribbon. An early return leaves the vertices empty, which is what IsDrawable() tests.
GestureRibbon GestureRibbon::Build(const QexGesture& gesture, float time) {
  GestureRibbon ribbon;
  ribbon.Sample(gesture, time);
  if (static_cast<int>(ribbon.samples_.size()) < kMinPoints) return ribbon;
  ribbon.Thin();
  if (static_cast<int>(ribbon.kept_points_.size()) < kMinPoints) return ribbon;
  ribbon.LayStrip();
  return ribbon;
}

VyrVector2 GestureRibbon::GetSplinePosition(const QexGesture& gesture, int i, float t) {
  const int count = gesture.GetNumPoints();
  if (count == 0) return VyrVector2::ZERO;
  if (i < 0 || i + 1 >= count) return gesture.GetPoint(std::clamp(i, 0, count - 1));
  const VyrVector2& p1 = gesture.GetPoint(i);
  const VyrVector2& p2 = gesture.GetPoint(i + 1);
  const VyrVector2 p0 = i == 0 ? p1 * 2.0f - p2 : gesture.GetPoint(i - 1);
  // The weights sum to 1: at t = 0.5 they are -0.125, 0.75 and 0.375. At t = 0 and 1 the result is
  // exactly p1 and p2, so neighbouring segments join.
  return p0 * (0.5f * t * (t - 1.0f)) + p1 * (1.0f - t * t) + p2 * (0.5f * t * (t + 1.0f));
}

void GestureRibbon::Sample(const QexGesture& gesture, float time) {
  float s = time;
  for (int n = gesture.GetNumPoints() - 1; n >= 1 && static_cast<int>(samples_.size()) < kMaxSamples; --n) {
    const float t0 = gesture.GetPointTime(n - 1);
    const float t1 = gesture.GetPointTime(n);
    while (s > t0 && static_cast<int>(samples_.size()) < kMaxSamples) {
      // Past the last point's time the parameter is held at 1, so samples pile up on the end point
      // and the tail appears to catch up.
      samples_.push_back(GetSplinePosition(gesture, n - 1, std::min((s - t0) / (t1 - t0), 1.0f)));
      s -= kSampleInterval;
    }
  }
}

void GestureRibbon::Thin() {
  kept_points_.push_back(samples_.front());
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    const bool is_last = i + 1 == samples_.size();
    // Spacing is measured from the last kept point, so slow movement still adds up to one. The
    // oldest sample is kept however close, to hold the tail's end.
    if (is_last || QexGesture::Distance(samples_[i], kept_points_.back()) >= kMinPointSpacing) {
      kept_points_.push_back(samples_[i]);
    }
  }
}

void GestureRibbon::LayStrip() {
  const std::size_t count = kept_points_.size();
  VyrVector2 side;
  for (std::size_t m = 0; m < count; ++m) {
    const VyrVector2& p = kept_points_[m];
    if (m + 1 < count) {
      side = kept_points_[m + 1] - p;
      side.Normalise();
      side = side * kHalfWidth;
    }
    // For a path going straight up, side is (0, 10) and the pair lies at x + 10 and x - 10. The
    // last point has no successor and reuses the previous side.
    vertices_.insert(vertices_.end(), {p.x + side.y, p.y - side.x, p.x - side.y, p.y + side.x});
    const float v = static_cast<float>(m) / static_cast<float>(count - 1);
    texture_coordinates_.insert(texture_coordinates_.end(), {0.0f, v, 1.0f, v});
  }
}
