// KickTracker: the per-frame acceptance, arming and following of the kick finger.
#include "game/gameplay/kick/KickTracker.h"

#include <algorithm>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrVector2.h"
#include "framework/GameCore3D/debug/DebugView.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"

namespace {

VyrVector2 PointOf(const QexUITouch& touch) {
  return VyrVector2(static_cast<float>(touch.x), static_cast<float>(touch.y));
}

}  // namespace

KickTracker::KickTracker() : input_rectangle_(IPhoneApplication::GetUIType()) { ResetKick(); }

int KickTracker::NumTouches() {
  const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  return adapter != nullptr ? adapter->NumTouches() : 0;
}

// The adapter is not checked here, so a caller must first see from NumTouches that `index` is
// below the count; a count above 0 also proves that there is an adapter.
QexUITouch KickTracker::GetTouch(int index) const {
  const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  return input_rectangle_.ScreenToInputCoord(adapter->touches[static_cast<std::size_t>(index)]);
}

void KickTracker::Tick(float) {
  if (!enabled_) return;
  const int count = NumTouches();
  // Until the kick arms, no finger or a second finger drops the whole attempt. Once armed, neither
  // does: the finger may lift and the kick stays taken until ResetKick.
  if (count != 1 && armed_ == 0) {
    ResetKick();
    return;
  }
  if (armed_ == 0) AddNewFinger();
  // Slot 0 is read only while a finger is down: the adapter's slots past the count are stale.
  if (!histories_.empty() && count > 0) UpdateFirstFinger();
  // Skipped once armed, so the kicking finger's history outlives its lift and GetKickTouchHistory
  // can still return it.
  if (armed_ == 0) RemoveOldFingers(count);
}

void KickTracker::AddNewFinger() {
  const QexUITouch touch = GetTouch(0);
  // A finger that stays down adds one history, not one per frame; its first touch stays the start
  // from which the arming travel is measured.
  if (!histories_.empty() && histories_.front().touch_id == touch.id) return;
  // Input y grows upward. With the ball at the default y of 100, a finger is taken at y 199 and
  // ignored at 200.
  if (static_cast<float>(touch.y) >= ball_screen_position_.y + kStartBand) return;
  TouchHistory history;
  history.touch_id = touch.id;
  history.touches.push_back(touch);
  histories_.push_back(std::move(history));
}

void KickTracker::UpdateFirstFinger() {
  const QexUITouch touch = GetTouch(0);
  const VyrVector2 point = PointOf(touch);
  TouchHistory& first = histories_.front();
  if (armed_ != 0) {
    // Another finger can hold slot 0 after arming; its points must not enter the gesture, which is
    // read as aftertouch from here on.
    if (touch.id == active_touch_id_) gesture_.AddPoint(point);
    return;
  }
  // Travel counts from the finger's first touch: a start at y 40 is still tracking at y 100
  // (travel 60, not more than 60) and goes on to the column test at y 101.
  if (!IsYInsideHotspot(static_cast<float>(touch.y), first.touches)) {
    gesture_.AddPoint(point);
    return;
  }
  // With the ball at x 160 the column is 100 < x < 220. The active id must be set together with
  // armed_, because the following frames and GetActiveKickTouch compare touches with it.
  if (IsXInsideHotspot(static_cast<float>(touch.x))) {
    armed_ = 1;
    active_touch_id_ = touch.id;
    if (touch.id == first.touch_id) first.touches.push_back(touch);
    gesture_.AddPoint(point);
    return;
  }
  // Far enough up but beside the column: above the ball the attempt is off.
  if (static_cast<float>(touch.y) > ball_screen_position_.y) {
    ResetKick();
    return;
  }
  // Beside the column but not above the ball, the attempt lives on: the finger can still move into
  // the column and arm on a later frame.
  gesture_.AddPoint(point);
}

void KickTracker::RemoveOldFingers(int count) {
  VyrVector<int> live_ids;
  for (int i = 0; i < count; ++i) live_ids.push_back(GetTouch(i).id);
  // Matching goes by touch id, not by slot, so a new finger landing in slot 0 does not keep the
  // lifted finger's history alive.
  std::erase_if(histories_, [&live_ids](const TouchHistory& history) {
    return std::find(live_ids.begin(), live_ids.end(), history.touch_id) == live_ids.end();
  });
}

void KickTracker::ResetKick() {
  histories_.clear();
  armed_ = 0;
  active_touch_id_ = -1;
  gesture_ = QexGesture(-1);
}

void KickTracker::SetScreenSpaceBallPosition(const VyrVector3& position) {
  ball_screen_position_ = position;
  DebugView::Printf(static_cast<int>(position.x), static_cast<int>(position.y), "X");
}

bool KickTracker::GetActiveKickTouch(QexUITouch& out) const {
  const int count = NumTouches();
  if (armed_ == 0 || histories_.empty() || count == 0) return false;
  // The active finger may sit in whichever slot, so all are searched by id; `out` is written only
  // when it is found.
  for (int i = 0; i < count; ++i) {
    const QexUITouch touch = GetTouch(i);
    if (touch.id == active_touch_id_) {
      out = touch;
      return true;
    }
  }
  return false;
}

const TouchHistory* KickTracker::GetKickTouchHistory() const {
  for (const TouchHistory& history : histories_) {
    if (history.touch_id == active_touch_id_) return &history;
  }
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Touch not found");
  return nullptr;
}

bool KickTracker::IsXInsideHotspot(float x) const {
  return ball_screen_position_.x - kHotspotHalfWidth < x && x < ball_screen_position_.x + kHotspotHalfWidth;
}

bool KickTracker::IsYInsideHotspot(float y, const VyrVector<QexUITouch>& history) {
  // Guards front(), which is undefined on an empty vector.
  if (history.empty()) return false;
  return y - static_cast<float>(history.front().y) > kArmingTravel;
}

void KickTracker::Draw(GestureDisplay&) {}
