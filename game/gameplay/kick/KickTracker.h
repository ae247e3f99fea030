// KickTracker: turns the player's touches into one kick gesture. It accepts a single finger that
// starts below the ball's screen position plus the start band, records the finger's path, and arms
// (the kick is taken) on the first frame the finger is more than the arming travel above where it
// started while inside the column around the ball. After arming it follows only that finger, whose
// later movement the kick factory reads as aftertouch.
//
// States, each frame's Tick making the moves:
//   idle --(one finger below the start band)--> tracking --(travel up inside the column)--> armed
//   tracking --(not exactly one finger, or above the ball outside the column)--> idle
//   armed --ResetKick()--> idle (the owner does that for every new kick)
//
// Touches come from the application's input adapter, mapped into input coordinates by the
// tracker's InputRectangle; the ball's screen position is compared with them unconverted.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/input/QexGesture.h"
#include "framework/IPhoneApp/input/QexUITouch.h"
#include "game/gameplay/kick/InputRectangle.h"
#include "game/gameplay/kick/TouchHistory.h"

class GestureDisplay;

class KickTracker {
 public:
  // Half-width of the column around the ball's x, in input units.
  static constexpr float kHotspotHalfWidth = 60.0f;
  // How far the finger must rise above its start to arm, in input units.
  static constexpr float kArmingTravel = 60.0f;
  // A finger is accepted only below the ball's y plus this, in input units.
  static constexpr float kStartBand = 100.0f;
  static constexpr VyrVector3 kDefaultBallScreenPosition{160.0f, 100.0f, 0.0f};

  // Enabled, idle, ball at kDefaultBallScreenPosition, the input rectangle of the application's UI type.
  KickTracker();
  virtual ~KickTracker() = default;

  // One frame of tracking; does nothing while disabled. `dt` is not used.
  void Tick(float dt);
  // Back to idle: no histories, not armed, no active touch, an empty gesture.
  void ResetKick();
  // Stores where the ball is on screen and marks it with "X" on the debug overlay.
  void SetScreenSpaceBallPosition(const VyrVector3& position);

  // The active finger's current touch in input coordinates; false when not armed, when no history
  // or no finger is left, or when the active finger has lifted.
  bool GetActiveKickTouch(QexUITouch& out) const;
  // The active finger's history; null (and the log line "Touch not found") when there is none.
  const TouchHistory* GetKickTouchHistory() const;
  // The adapter's touch in slot `index` (below NumTouches), in input coordinates.
  QexUITouch GetTouch(int index) const;

  // ball.x - 60 < x < ball.x + 60.
  bool IsXInsideHotspot(float x) const;
  // y minus the y of the history's first touch is greater than 60; false for an empty history.
  static bool IsYInsideHotspot(float y, const VyrVector<QexUITouch>& history);

  // The tracker shows nothing of its own.
  void Draw(GestureDisplay& display);

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  // The kick path from the first accepted frame, in input coordinates.
  const QexGesture& GetGesture() const { return gesture_; }
  // 0 until the kick arms, then 1 ("kicked").
  uint8_t GetArmed() const { return armed_; }
  int GetActiveTouchId() const { return active_touch_id_; }
  const VyrVector3& GetScreenSpaceBallPosition() const { return ball_screen_position_; }
  const VyrVector<TouchHistory>& GetHistories() const { return histories_; }

 private:
  // The number of fingers down; 0 without an application.
  static int NumTouches();
  void AddNewFinger();
  void UpdateFirstFinger();
  void RemoveOldFingers(int count);

  bool enabled_ = true;
  QexGesture gesture_{-1};
  uint8_t armed_ = 0;
  int active_touch_id_ = -1;
  VyrVector<TouchHistory> histories_;
  VyrVector3 ball_screen_position_ = kDefaultBallScreenPosition;
  InputRectangle input_rectangle_;
};
