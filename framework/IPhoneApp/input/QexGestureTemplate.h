// QexGestureTemplate: a named reference path, and the matching of a conditioned user gesture
// against it: the sum of point-to-point distances, minimised over rotations of the user gesture
// within plus or minus a quarter turn by a golden-section search.
//
// QEX_GESTURE_TEMPLATE is one record of the gesture-template file as the data-stream reader
// delivers it, in native layout.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/input/QexGesture.h"

class QexUserGesture;

// One stored point: two floats.
struct QEX_GESTURE_TEMPLATE_POINT {
  float x;
  float y;
};

struct QEX_GESTURE_TEMPLATE {
  char* name;          // may be null
  int32_t num_points;  // count of `points`
  QEX_GESTURE_TEMPLATE_POINT* points;
};

class QexGestureTemplate : public QexGesture {
 public:
  // Golden-section search: the bracket, its ratio and the width at which it stops (radians).
  static constexpr float kSearchHalfRange = 0.785398163f;
  static constexpr float kGoldenRatio = 0.62f;
  static constexpr float kSearchTolerance = 0.035f;

  // A template without points.
  QexGestureTemplate(int heap, const VyrString& name);
  // The record's name (empty when null) and points, appended one by one with AddPoint.
  QexGestureTemplate(int heap, const QEX_GESTURE_TEMPLATE& record);

  const VyrString& GetName() const { return name_; }

  // True when the path can be conditioned and matched: at least two distinct points and a length
  // above 0.
  bool IsMatchable() const;

  // The sum, over the points both paths have, of the distance from this template's point to the
  // user's point rotated by `angle` about the user's centroid.
  float MatchGestureAtAngle(const QexUserGesture* user, float angle) const;
  // The smallest MatchGestureAtAngle found by the search; `angle_out` (may be null) receives the
  // angle at which it was found.
  float MatchGesture(const QexUserGesture* user, float* angle_out) const;

 private:
  VyrString name_;
};
