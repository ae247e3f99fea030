// QexGesture: a path of timed 2-D points and its conditioning for template matching: resample to a
// fixed number of evenly spaced points, rotate by the indicative angle (centroid to first point),
// scale uniformly into the unit square, move the centroid to the origin. What each step removed
// (angle, scale, offset) is kept so that conditioned points can be mapped back for drawing.
//
// Distances follow one rule: a squared length below kZeroLengthSquared counts as length 0.
//
// Threads: main thread only. Render needs the current GL ES 1.1 context.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrVector2.h"

class QexGesture {
 public:
  static constexpr float kZeroLengthSquared = 3.0e-38f;
  static constexpr float kLineWidth = 2.0f;

  // An empty path; offset (0, 0), angle 0, scale 1. `heap` is a tag for the points.
  explicit QexGesture(int heap);
  QexGesture(const QexGesture&) = default;
  QexGesture& operator=(const QexGesture&) = default;
  virtual ~QexGesture();

  // AddPoint(point, VyrTimeScaled::absolute_game_time).
  virtual void AddPoint(const VyrVector2& point);
  // Appends the point and its time, unless it equals the last point (within VyrMath::Feq).
  virtual void AddPoint(const VyrVector2& point, float time);
  // Draws the points, mapped back through TransformPoint(point, reference, angle), as one line
  // strip of width 2 in `colour`. `reference` may be null.
  virtual void Render(VyrColour colour, QexGesture* reference, float angle);

  int GetNumPoints() const { return static_cast<int>(points_.size()); }
  // Element `index`; the caller keeps it within GetNumPoints().
  const VyrVector2& GetPoint(int index) const { return points_[static_cast<std::size_t>(index)]; }
  // Time of the point appended as `index`th; resampling changes the points but not their times.
  float GetPointTime(int index) const { return point_times_[static_cast<std::size_t>(index)]; }
  int GetNumPointTimes() const { return static_cast<int>(point_times_.size()); }

  // The mean of the points; (0, 0) for an empty path.
  VyrVector2 GetCentroid() const;
  // The sum of the segment lengths.
  float GetPathLength() const;

  // Exactly `count` points evenly spaced along the path, first and last kept; nothing for a path
  // of at most one point, or of `count` points unless `force`. One point: the centroid. A path
  // whose length is 0 becomes `count` copies of its first point.
  void Resample(int count, bool force);
  // Rotates the points about the centroid by minus the indicative angle, which is kept.
  void RotateToOrigin();
  // Divides by the larger side of the bounding box (kept as scale; 1 when that side is 0).
  void ScaleToSquare();
  // Subtracts the centroid, which is kept as offset.
  void TranslateToOrigin();
  // Resample, RotateToOrigin, ScaleToSquare, TranslateToOrigin.
  void Condition(int count, bool force);

  // A conditioned point mapped back: scale s times offset o plus `point` times s rotated by the
  // angle, where o, s and the angle (its own angle minus `angle`) come from `reference`, or from
  // this gesture (its own angle) when `reference` is null.
  VyrVector2 TransformPoint(const VyrVector2& point, const QexGesture* reference, float angle) const;

  const VyrVector2& GetOffset() const { return offset_; }
  float GetAngle() const { return angle_; }
  float GetScale() const { return scale_; }

  // |a - b| by the zero-length rule.
  static float Distance(const VyrVector2& a, const VyrVector2& b);
  // `vector` rotated counter-clockwise by `angle` radians.
  static VyrVector2 Rotate(const VyrVector2& vector, float angle);

 protected:
  // Puts `point` in place of the last point (appends it to an empty path); no time is recorded.
  void ReplaceLastPoint(const VyrVector2& point);

 private:
  VyrVector<VyrVector2> points_;
  VyrVector<float> point_times_;
  int heap_;
  VyrVector2 offset_;
  float angle_ = 0.0f;
  float scale_ = 1.0f;
};
