// QexGestureTemplate: construction from a record, and matching.
#include "framework/IPhoneApp/input/QexGestureTemplate.h"

#include <algorithm>
#include <cmath>

#include "framework/IPhoneApp/input/QexUserGesture.h"

// Scores a stroke against a stored shape as the sum of distances between points of equal index, at
// the rotation that makes this sum smallest. Both sides must be conditioned beforehand, as nothing
// here resamples or scales; the stroke itself is left unchanged.
QexGestureTemplate::QexGestureTemplate(int heap, const VyrString& name) : QexGesture(heap), name_(name) {}

QexGestureTemplate::QexGestureTemplate(int heap, const QEX_GESTURE_TEMPLATE& record)
    : QexGesture(heap), name_(record.name != nullptr ? record.name : "") {
  if (record.points == nullptr) return;
  for (int32_t i = 0; i < record.num_points; ++i)
    AddPoint(VyrVector2(record.points[i].x, record.points[i].y));
}

bool QexGestureTemplate::IsMatchable() const { return GetNumPoints() >= 2 && GetPathLength() > 0.0f; }

float QexGestureTemplate::MatchGestureAtAngle(const QexUserGesture* user, float angle) const {
  const VyrVector2 centroid = user->GetCentroid();
  const int count = std::min(GetNumPoints(), user->GetNumPoints());
  float score = 0.0f;
  for (int i = 0; i < count; ++i) {
    const VyrVector2 rotated = centroid + Rotate(user->GetPoint(i) - centroid, angle);
    score += Distance(GetPoint(i), rotated);
  }
  return score;
}

float QexGestureTemplate::MatchGesture(const QexUserGesture* user, float* angle_out) const {
  const float golden = kGoldenRatio;
  const float rest = 1.0f - kGoldenRatio;
  float low = -kSearchHalfRange;
  float high = kSearchHalfRange;
  // Golden-section search: with a ratio of 0.618 on -1 to 1, the probes are -0.236 and 0.236.
  // Cutting high to 0.236 makes the old x1 the new x2, so each round needs just one new match.
  float x1 = golden * low + rest * high;
  float x2 = rest * low + golden * high;
  float f1 = MatchGestureAtAngle(user, x1);
  float f2 = MatchGestureAtAngle(user, x2);
  while (std::fabs(high - low) > kSearchTolerance) {
    // The side beyond the worse probe is cut off; f1 and f2 must move together with x1 and x2.
    if (f1 < f2) {
      high = x2;
      x2 = x1;
      f2 = f1;
      x1 = golden * low + rest * high;
      f1 = MatchGestureAtAngle(user, x1);
    } else {
      low = x1;
      x1 = x2;
      f1 = f2;
      x2 = rest * low + golden * high;
      f2 = MatchGestureAtAngle(user, x2);
    }
  }
  if (angle_out != nullptr) *angle_out = f1 > f2 ? x2 : x1;
  return std::min(f1, f2);
}
