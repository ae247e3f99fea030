// QexGestureEvent: a recognition result.
#include "framework/IPhoneApp/input/QexGestureEvent.h"

#include <utility>

// Holds one finished result: its fields are set here and only read afterwards, and deleting it
// deletes the gesture but not the template.
QexGestureEvent::QexGestureEvent(std::unique_ptr<QexUserGesture> user_gesture,
                                 const QexGestureTemplate* matched_template, float score, float angle)
    : user_gesture_(std::move(user_gesture)), template_(matched_template), score_(score), angle_(angle) {}

QexGestureEvent::~QexGestureEvent() = default;
