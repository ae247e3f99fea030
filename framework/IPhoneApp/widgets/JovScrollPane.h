// JovScrollPane: an interface object that scrolls one content child along one axis by touch. A touch
// that begins in the pane's box is tracked; once it has moved more than the drag threshold the
// content follows the finger (at half speed beyond either end of the range). Released, the content
// glides on with constant deceleration (re-aimed to come to rest on the end of the range when it
// would pass it) or springs back into range. An optional scroll bar shows where the content is.
//
// Range of the content's position along the axis: vertical [pane height, content height] (the
// content hangs from its top centre, so the position is its top edge); horizontal
// [pane width − content width, 0] (the content is held by its left middle, so the position is its
// left edge). Content no longer than the pane takes no input.
//
// A release on a frame with a step of 0 (or less) takes its velocity over the last positive step
// (1/60 s before any).
//
// A new pane takes input; Disable() stops that until Enable().
// Ownership: as for any object; the content and the bar are children.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/ui/JovObject.h"

class JovScrollPane : public JovObject {
 public:
  class JovScrollBar;

  // The finger's track: screen points of where it began, the previous and this frame.
  struct TouchInfo {
    int id = -1;
    bool moved = false;
    VyrVector3 start;
    VyrVector3 previous;
    VyrVector3 current;
  };

  // Movement (screen units) a touch must pass before it scrolls.
  static constexpr float kDragThreshold = 10.0f;
  // Below this speed (units per second) a glide ends and the content settles into range.
  static constexpr float kGlideSpeed = 50.0f;
  // Spring-back speed (units per second) and its shortest time (seconds).
  static constexpr float kSpringSpeed = 350.0f;
  static constexpr float kSpringMinimumTime = 0.2f;

  // `vertical`: scrolls along y, else along x.
  explicit JovScrollPane(bool vertical);

  // The object's tick; then, when enabled with content at least as long as the pane, the input and
  // the bar.
  void Tick(float dt) override;
  // `child` becomes the content (aligned for the axis, placed at the start of its range).
  void AddObject(JovObject* child) override;
  // Only the content can be removed; other children stay.
  void RemoveObject(JovObject* child) override;
  // Forgets the content and the bar too (none is deleted).
  void RemoveAllObjects() override;
  void Enable() override;
  void Disable() override;

  // The content's position for the scroll parameter `t` (clamped to 0..1): vertical
  // (content x, (1 − t)·pane height, 0); horizontal (t·(pane width − content width), content y, 0).
  VyrVector3 ScrollParameterToPosition(float t) const;
  // Moves the content by `delta` along the axis only.
  void SetScrollPosition(const VyrVector3& delta);
  // A bar of three images (top cap, stretched middle, bottom cap) along the pane's right edge,
  // `inset` in from it (vertical panes), or along its bottom (horizontal).
  void AddScrollBar(const VyrString& top, const VyrString& middle, const VyrString& bottom, float inset);

  bool IsVertical() const { return vertical_; }
  bool IsEnabled() const { return enabled_; }
  JovObject* GetContent() const { return content_; }
  JovScrollBar* GetScrollBar() const { return scroll_bar_; }
  const TouchInfo& GetTouch() const { return touch_; }
  const VyrVector3& GetVelocity() const { return velocity_; }
  const VyrVector3& GetDeceleration() const { return deceleration_; }
  // The content position's range along the axis.
  float RangeMin() const;
  float RangeMax() const;

 private:
  void ProcessInput(float dt);
  // Starts tracking the newest of `count` touches when it lies in the pane.
  void TrackNewTouch(int count);
  // Follows the tracked touch, or releases it when it has lifted.
  void FollowTrackedTouch();
  // The glide, or settling once it is slow.
  void Glide(float dt);
  // Beyond the range the finger moves the content at half speed: takes back half of `delta`.
  void CheckPosition(float delta);
  // Outside the range with no animation running: a spring-back into range. True when one started.
  bool CheckBounds();
  // Re-aims a release velocity that would carry the content past the range to come to rest on its
  // end.
  void CheckVelocity();
  float Along(const VyrVector3& v) const { return vertical_ ? v.y : v.x; }
  float& Along(VyrVector3& v) const { return vertical_ ? v.y : v.x; }
  float PaneLength() const { return Along(GetDimensions()); }
  float ContentLength() const { return Along(content_->GetDimensions()); }

  static constexpr float kFirstStep = 1.0f / 60.0f;

  bool enabled_ = true;
  int last_touch_count_ = 0;
  TouchInfo touch_;
  bool vertical_;
  float drag_threshold_ = kDragThreshold;
  VyrVector3 velocity_;
  VyrVector3 deceleration_{1000.0f, 1000.0f, 1000.0f};
  JovObject* content_ = nullptr;
  JovScrollBar* scroll_bar_ = nullptr;
  float last_positive_dt_ = kFirstStep;
};
