// GestureRibbon: the geometry of a finger stroke drawn as a textured ribbon along the most recent
// part of a timed gesture, computed apart from any GL call. Building it samples the path backward
// from the given time (newest first, every 0.025 s, at most 15 samples), thins the samples to points
// at least 10 units apart, and lays a strip 20 units wide along them, with texture coordinates
// running from 0 at the newest point to 1 at the oldest. A ribbon with fewer than 3 samples or 3
// kept points has no vertices: nothing is drawn.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrVector2.h"
#include "framework/IPhoneApp/input/QexGesture.h"

class GestureRibbon {
 public:
  static constexpr int kMaxSamples = 15;
  static constexpr float kSampleInterval = 0.025f;
  static constexpr float kMinPointSpacing = 10.0f;
  static constexpr float kHalfWidth = 10.0f;
  // Fewer samples or kept points than this draw nothing.
  static constexpr int kMinPoints = 3;

  // The ribbon of `gesture` as it stands at `time` (seconds, the gesture's clock).
  static GestureRibbon Build(const QexGesture& gesture, float time);

  // The parabola through points i - 1, i and i + 1 at parameters -1, 0 and 1, taken at t in [0, 1]
  // (for i = 0 the point before is the reflection 2 * point 0 - point 1). An index without a point
  // after it gives point i itself, clamped to the path; an empty path gives (0, 0).
  static VyrVector2 GetSplinePosition(const QexGesture& gesture, int i, float t);

  bool IsDrawable() const { return !vertices_.empty(); }
  const VyrVector<VyrVector2>& GetSamples() const { return samples_; }
  const VyrVector<VyrVector2>& GetKeptPoints() const { return kept_points_; }
  // Two vertices per kept point, (x, y) each: 4 floats per point.
  const VyrVector<float>& GetVertices() const { return vertices_; }
  // Two (u, v) per kept point, matching the vertices.
  const VyrVector<float>& GetTextureCoordinates() const { return texture_coordinates_; }
  int GetVertexCount() const { return static_cast<int>(vertices_.size() / 2); }

 private:
  void Sample(const QexGesture& gesture, float time);
  void Thin();
  void LayStrip();

  VyrVector<VyrVector2> samples_;
  VyrVector<VyrVector2> kept_points_;
  VyrVector<float> vertices_;
  VyrVector<float> texture_coordinates_;
};
