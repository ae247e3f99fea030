// QexUserGesture: the 3 s rule and the tap test.
#include "framework/IPhoneApp/input/QexUserGesture.h"

#include "engine/VyrCore/time/VyrTimeScaled.h"

// Records a stroke against the game clock and, at its end, decides whether it was quick enough and
// whether it was a tap. Adding and ending share one measure of elapsed time, which runs until
// `End` freezes it.
QexUserGesture::QexUserGesture(int heap, const void* touch, const VyrVector2& first_point)
    : QexGesture(heap), touch_(touch), start_time_(VyrTimeScaled::absolute_game_time) {
  QexUserGesture::AddPoint(first_point);
}

float QexUserGesture::Elapsed() const {
  // A negative `duration_` marks a stroke still running. Once it is set the clock no longer
  // matters, so a second `End` gives the same answer.
  return duration_ >= 0.0f ? duration_ : VyrTimeScaled::absolute_game_time - start_time_;
}

void QexUserGesture::AddPoint(const VyrVector2& point) {
  // At exactly 3 s a point is still appended, although `End` at that moment answers false.
  if (Elapsed() <= kMaxDuration) {
    QexGesture::AddPoint(point);
  } else {
    ReplaceLastPoint(point);
  }
}

bool QexUserGesture::End() {
  duration_ = Elapsed();
  return duration_ < kMaxDuration;
}

bool QexUserGesture::IsTap() const {
  const int count = GetNumPoints();
  if (count <= 1) return true;
  const VyrVector2& first = GetPoint(0);
  for (int i = count - 1; i > 0; --i) {
    const VyrVector2 offset = GetPoint(i) - first;
    // Comparing squares avoids a root: an offset of (12, 16) gives 400 and still counts as a tap.
    if (offset.x * offset.x + offset.y * offset.y > kTapRadiusSquared) return false;
  }
  return true;
}
