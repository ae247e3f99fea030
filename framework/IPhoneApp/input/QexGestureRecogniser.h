// QexGestureRecogniser: follows every touch as a user gesture and recognises it when the touch
// ends, against templates loaded from "input/gesture_templates.xds" (or added directly). A stroke
// whose points all stay within 20 units of its first is a tap (the built-in template "tap", score
// 0); any other is conditioned to 16 points and matched against every template, the lowest score
// winning (the first loaded of equal scores). Strokes of 3 s or more, and every stroke while no
// template is loaded, produce nothing.
//
// Events: `gesture_started` is raised when a touch's first point arrives, `gesture_recognised`
// with each result. Results are kept as the recognised events: the last kKeptEvents of them; older
// ones are deleted, and the rest go with the recogniser. A subscriber removes its delegates before
// it goes.
//
// Ownership: the recogniser owns its templates, the active user gestures and the recognised
// events. Touch handles are compared, never dereferenced.
//
// Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/events/VyrEvent.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrXDS/VyrXDSNodeHandler.h"
#include "framework/IPhoneApp/input/QexGestureEvent.h"
#include "framework/IPhoneApp/input/QexGestureTemplate.h"
#include "framework/IPhoneApp/input/QexUserGesture.h"

class QexGestureRecogniser : public VyrXDSNodeHandler {
 public:
  using GestureStartedEvent = event_detail::EventType<1>::Create<const QexUserGesture*>;
  using GestureRecognisedEvent = event_detail::EventType<1>::Create<const QexGestureEvent&>;

  // Points of a conditioned template and user gesture.
  static constexpr int kConditionedPoints = 16;
  // Recognised events kept.
  static constexpr std::size_t kKeptEvents = 8;

  // No templates but "tap".
  explicit QexGestureRecogniser(int heap);
  ~QexGestureRecogniser() override;

  // Reads a gesture-template file (default read mode) into the templates; true when the whole file
  // was read. Templates before a format error stay loaded.
  bool LoadGestureTemplates(const VyrFilePath& path);
  // Takes the templates node: one template per record, in file order. Other nodes are ignored; the
  // reader keeps and releases the node's data.
  void ProcessXDSNode(unsigned short id, void* data, int size) override;
  // Conditions the template to 16 points (not resampled when it has 16) and keeps it. A template
  // that cannot be matched (fewer than two distinct points, or length 0) is refused with a log line
  // and false.
  bool AddGestureTemplate(std::unique_ptr<QexGestureTemplate> gesture_template);

  // Adds `point` to the touch's gesture, or starts one (raising gesture_started). Ignored touches
  // do nothing.
  void BuildGesture(const void* touch, const VyrVector2& point);
  // Recognises the touch's gesture; a touch without one only leaves the ignored set.
  void EndGesture(const void* touch);
  // Deletes every active gesture without recognising it.
  void CancelGestures();
  // Recognises a finished gesture (see above) and owns it from here on.
  void RecogniseGesture(std::unique_ptr<QexUserGesture> user_gesture);

  // The game's say over touches: an ignored touch builds no gesture until it ends.
  void IgnoreTouch(const void* touch);
  bool IsTouchIgnored(const void* touch) const;

  int GetNumTemplates() const { return static_cast<int>(templates_.size()); }
  const QexGestureTemplate& GetTemplate(int index) const {
    return *templates_[static_cast<std::size_t>(index)];
  }
  const QexGestureTemplate& GetTapTemplate() const { return *tap_template_; }
  int GetNumActiveGestures() const { return static_cast<int>(active_gestures_.size()); }
  // Oldest first; at most kKeptEvents.
  const VyrList<std::unique_ptr<QexGestureEvent>>& GetRecognisedEvents() const { return recognised_events_; }

  GestureStartedEvent gesture_started;
  GestureRecognisedEvent gesture_recognised;

 private:
  // The best template for a conditioned, non-tap gesture, with its score and angle; null when no
  // template scores below the largest float.
  const QexGestureTemplate* FindBestTemplate(const QexUserGesture& user, float& score, float& angle) const;
  void KeepEvent(std::unique_ptr<QexGestureEvent> event);

  int heap_;
  VyrVector<std::unique_ptr<QexUserGesture>> active_gestures_;
  VyrVector<std::unique_ptr<QexGestureTemplate>> templates_;
  std::unique_ptr<QexGestureTemplate> tap_template_;
  VyrList<std::unique_ptr<QexGestureEvent>> recognised_events_;
  VyrSet<const void*> ignored_touches_;
};
