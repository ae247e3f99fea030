// QexGestureRecogniser: templates, the active gestures of touches, and recognition.
#include "framework/IPhoneApp/input/QexGestureRecogniser.h"

#include <algorithm>
#include <cfloat>
#include <utility>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"

// Turns touch points into recognised gestures. BuildGesture gathers points per touch; EndGesture
// takes the finished stroke out of the active list and passes it to RecogniseGesture, which
// separates taps from strokes, conditions the points and looks for the best template. KeepEvent
// then stores the result and tells the subscribers. Templates have to be added before a stroke
// ends for it to count.
QexGestureRecogniser::QexGestureRecogniser(int heap)
    : gesture_started(heap),
      gesture_recognised(heap),
      heap_(heap),
      active_gestures_(heap),
      templates_(heap),
      tap_template_(std::make_unique<QexGestureTemplate>(heap, "tap")),
      recognised_events_(heap),
      ignored_touches_(heap) {
  // A tap conditioned to one point also lands on (0, 0), hence its score of 0. This template stays
  // out of templates_, so it is never searched and does not make that list non-empty.
  tap_template_->AddPoint(VyrVector2(0.0f, 0.0f));
}

QexGestureRecogniser::~QexGestureRecogniser() = default;

bool QexGestureRecogniser::LoadGestureTemplates(const VyrFilePath& path) {
  return VyrXDS::ProcessFile(heap_, path, VyrXDSDefinitions::GestureTemplates(), this,
                             VyrXDS::READ_MODE_DEFAULT) != 0;
}

void QexGestureRecogniser::ProcessXDSNode(unsigned short id, void* data, int size) {
  if (id != VyrXDSDefinitions::kGestureTemplatesNode || data == nullptr || size <= 0) return;
  // The reader delivers native records, so they are counted by the native size.
  const auto* records = static_cast<const QEX_GESTURE_TEMPLATE*>(data);
  // The integer division drops an incomplete record at the end of the data.
  const std::size_t count = static_cast<std::size_t>(size) / sizeof(QEX_GESTURE_TEMPLATE);
  for (std::size_t i = 0; i < count; ++i) {
    // The result is not checked, so a refused record does not stop the ones after it.
    AddGestureTemplate(std::make_unique<QexGestureTemplate>(heap_, records[i]));
  }
}

bool QexGestureRecogniser::AddGestureTemplate(std::unique_ptr<QexGestureTemplate> gesture_template) {
  if (gesture_template == nullptr) return false;
  // Scores sum over the shorter point list, so an empty template would score 0 against every
  // stroke and win.
  if (!gesture_template->IsMatchable()) {
    VyrLog::Msg(LOGCHANNEL_CONTROLLER, LOGTYPE_WARN,
                "Gesture template '%s' refused: it needs two distinct points and a length above 0",
                gesture_template->GetName().c_str());
    return false;
  }
  gesture_template->Condition(kConditionedPoints, false);
  templates_.push_back(std::move(gesture_template));
  return true;
}

void QexGestureRecogniser::BuildGesture(const void* touch, const VyrVector2& point) {
  if (IsTouchIgnored(touch)) return;
  for (const std::unique_ptr<QexUserGesture>& gesture : active_gestures_) {
    if (gesture->GetTouchId() == touch) {
      gesture->AddPoint(point);
      return;
    }
  }
  // The gesture lives on the heap, so the pointer given to subscribers survives growth of this
  // vector; it dies if the gesture is cancelled or ends without a result.
  active_gestures_.push_back(std::make_unique<QexUserGesture>(heap_, touch, point));
  gesture_started(active_gestures_.back().get());
}

void QexGestureRecogniser::EndGesture(const void* touch) {
  const auto found = std::find_if(active_gestures_.begin(), active_gestures_.end(),
                                  [touch](const auto& gesture) { return gesture->GetTouchId() == touch; });
  if (found == active_gestures_.end()) {
    ignored_touches_.erase(touch);
    return;
  }
  std::unique_ptr<QexUserGesture> gesture = std::move(*found);
  // The entry is gone before recognition raises its event, so a subscriber calling back in finds
  // the list already consistent.
  active_gestures_.erase(found);
  RecogniseGesture(std::move(gesture));
}

// A cancelled touch that keeps moving starts a new gesture with its next point, and
// gesture_started is raised again.
void QexGestureRecogniser::CancelGestures() { active_gestures_.clear(); }

void QexGestureRecogniser::IgnoreTouch(const void* touch) { ignored_touches_.insert(touch); }

bool QexGestureRecogniser::IsTouchIgnored(const void* touch) const {
  return ignored_touches_.count(touch) != 0;
}

const QexGestureTemplate* QexGestureRecogniser::FindBestTemplate(const QexUserGesture& user, float& score,
                                                                 float& angle) const {
  const QexGestureTemplate* best = nullptr;
  score = FLT_MAX;
  angle = 0.0f;
  for (const std::unique_ptr<QexGestureTemplate>& candidate : templates_) {
    float candidate_angle = 0.0f;
    const float candidate_score = candidate->MatchGesture(&user, &candidate_angle);
    VyrLog::Msg(LOGCHANNEL_CONTROLLER, LOGTYPE_INFO, " ... '%s' matches with a score of %f.",
                candidate->GetName().c_str(), static_cast<double>(candidate_score));
    // The comparison is strict, so an infinite or NaN score never wins and best can remain null.
    if (candidate_score < score) {
      best = candidate.get();
      score = candidate_score;
      angle = candidate_angle;
    }
  }
  return best;
}

void QexGestureRecogniser::RecogniseGesture(std::unique_ptr<QexUserGesture> user_gesture) {
  // The tests run left to right, so without templates even a tap is dropped and End is not called.
  // Each early return deletes the gesture.
  if (user_gesture == nullptr || templates_.empty() || !user_gesture->End()) return;
  if (user_gesture->IsTap()) {
    // The tap test comes before conditioning, which shrinks any stroke to about unit size. Here
    // the points collapse to their centroid, and since the scale is then 1, the offset holds the
    // tap's position.
    user_gesture->Condition(1, true);
    VyrLog::Msg(LOGCHANNEL_CONTROLLER, LOGTYPE_INFO, "Matched '%s' with a score of 0.",
                tap_template_->GetName().c_str());
    KeepEvent(std::make_unique<QexGestureEvent>(std::move(user_gesture), tap_template_.get(), 0.0f, 0.0f));
    return;
  }
  // Resampling is forced even at 16 raw points, because matching pairs points by index and needs
  // even spacing.
  user_gesture->Condition(kConditionedPoints, true);
  float score = 0.0f;
  float angle = 0.0f;
  const QexGestureTemplate* best = FindBestTemplate(*user_gesture, score, angle);
  if (best == nullptr) {
    VyrLog::Msg(LOGCHANNEL_CONTROLLER, LOGTYPE_WARN, "No gesture template matched with a finite score.");
    return;
  }
  VyrLog::Msg(LOGCHANNEL_CONTROLLER, LOGTYPE_INFO, "Matched '%s' at angle %f, score of %f.",
              best->GetName().c_str(), static_cast<double>(angle), static_cast<double>(score));
  KeepEvent(std::make_unique<QexGestureEvent>(std::move(user_gesture), best, score, angle));
}

void QexGestureRecogniser::KeepEvent(std::unique_ptr<QexGestureEvent> event) {
  // The new event goes in at the back and trimming takes from the front, so the ninth result
  // removes the first and the one being announced survives.
  recognised_events_.push_back(std::move(event));
  while (recognised_events_.size() > kKeptEvents) recognised_events_.pop_front();
  gesture_recognised(*recognised_events_.back());
}
