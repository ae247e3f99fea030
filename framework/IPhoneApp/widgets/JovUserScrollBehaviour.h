// JovUserScrollBehaviour: drag to move a target object. A touch that starts in the control zone's box
// and moves fast enough (the drag measure, a sum of per-frame speeds, passes 10) drags the target
// along with the finger, each axis scaled by the velocity scaler (0 locks an axis), and disables the
// target's subtree meanwhile so that buttons inside do not react. On release the target heads for
// an end point extrapolated from the last velocity, or for a snap point in the flick's direction,
// clamped to the bounds. The target glides towards where it is heading through a low-pass filter.
//
// Frames with a step of 0 (or less) divide nothing: they add nothing to the drag measure and keep
// the velocity; a release on such a frame extrapolates with the last positive step (1/60 s before
// any).
//
// Starts disabled: the target's Enable() (which passes to its behaviours) starts it. The target
// and control zone are not owned.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/filters/FilteredVector.h"
#include "framework/IPhoneApp/input/QexUITouch.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/widgets/JovBaseBehaviour.h"

class JovUserScrollBehaviour : public JovBaseBehaviour {
 public:
  // Drag measure above which a touch drags.
  static constexpr float kDragThreshold = 10.0f;
  // Per-frame speed (points per second) below which a touch adds nothing to the drag measure.
  static constexpr float kMinimumSpeed = 3.0f;
  // Snap points within this cosine of the flick's direction qualify (60°).
  static constexpr float kSnapCosine = 0.5f;

  JovUserScrollBehaviour();

  // When enabled: the frame's input, then one step of the glide.
  void Tick(float dt) override;
  void Enable() override { enabled_ = true; }
  void Disable() override { enabled_ = false; }

  // The object that moves; rests the glide at its position.
  void SetTarget(JovObject* target);
  void SetFriction(float friction) { friction_ = friction; }
  // The target's position stays within corner 0 and corner 3 (x and y).
  void SetBounds(const JovObject::JovBox& bounds) { bounds_ = bounds; }
  // The object whose box takes the touches.
  void SetControlZone(JovObject* zone) { control_zone_ = zone; }
  void SetVelocityScaler(const VyrVector3& scaler) { velocity_scaler_ = scaler; }
  void AddSnapPoint(const VyrVector3& point) { snap_points_.push_back(point); }

  bool IsEnabled() const { return enabled_; }
  bool IsDragging() const { return dragging_; }
  // Where the target is heading.
  const VyrVector3& GetTargetPosition() const { return target_position_; }
  const VyrVector3& GetVelocity() const { return velocity_; }
  float GetDragMeasure() const { return drag_measure_; }

  // The end point of a release with `velocity`: the nearest snap point in its direction, or the
  // target's position moved on by velocity × speed / friction; clamped to the bounds.
  VyrVector3 ExtrapolateEndPoint(const VyrVector3& velocity) const;
  // The last snap point (in list order) within 60° of `direction` as seen from the target; the last
  // snap point when none is.
  VyrVector3 FindNearestSnapPoint(const VyrVector3& direction) const;
  VyrVector3 ClampToBounds(const VyrVector3& point) const;

 private:
  void UpdateInput(float dt);
  // Drags the target along with `touch`.
  void ContinueTouch(const QexUITouch& touch, float dt);
  // One filter step of the target's position towards where it is heading.
  void UpdatePosition(float dt);

  static constexpr float kFirstStep = 1.0f / 60.0f;

  JovObject* target_ = nullptr;
  VyrVector3 target_position_;
  float friction_ = 1.0f;
  VyrVector<VyrVector3> snap_points_{-1};
  JovObject* control_zone_ = nullptr;
  JovObject::JovBox bounds_{};
  FilteredVector position_filter_;
  VyrVector3 velocity_scaler_;
  QexUITouch last_touch_{};
  QexUITouch start_touch_{};
  VyrVector3 start_position_;
  VyrVector3 velocity_;
  float drag_measure_ = 0.0f;
  bool dragging_ = false;
  bool enabled_ = false;
  float last_positive_dt_ = kFirstStep;
};
