// QexGestureEvent: one recognition result: the user gesture (owned), the template it matched
// (borrowed from the recogniser, which outlives its events), the score and the rotation angle.
#pragma once

#include <memory>

#include "framework/IPhoneApp/input/QexGestureTemplate.h"
#include "framework/IPhoneApp/input/QexUserGesture.h"

class QexGestureEvent {
 public:
  QexGestureEvent(std::unique_ptr<QexUserGesture> user_gesture, const QexGestureTemplate* matched_template,
                  float score, float angle);
  QexGestureEvent(const QexGestureEvent&) = delete;
  QexGestureEvent& operator=(const QexGestureEvent&) = delete;
  virtual ~QexGestureEvent();

  const QexUserGesture* GetUserGesture() const { return user_gesture_.get(); }
  const QexGestureTemplate* GetTemplate() const { return template_; }
  float GetScore() const { return score_; }
  // Radians.
  float GetAngle() const { return angle_; }

 private:
  std::unique_ptr<QexUserGesture> user_gesture_;
  const QexGestureTemplate* template_;
  float score_;
  float angle_;
};
