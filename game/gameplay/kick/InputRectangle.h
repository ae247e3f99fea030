// InputRectangle: maps touches from view points into the game's input space, and back for drawing.
// It is the identity on phones; on a tablet the 320 by 480 input space sits inside the larger
// screen at a fixed origin and scale.
//
// Threads: main thread; PushScreenToInputCoord needs the GL ES 1.1 context.
#pragma once

#include "engine/VyrCore/math/VyrVector2.h"
#include "framework/IPhoneApp/input/QexUITouch.h"

class InputRectangle {
 public:
  // The tablet's input origin; x is the largest float below 64.
  static constexpr VyrVector2 kTabletOrigin{63.999996f, 44.736f};
  static constexpr float kTabletScale = 0.6f;
  // IPhoneApplication::GetUIType() of a tablet.
  static constexpr int kTabletUIType = 1;

  // Origin (0, 0) and scale 1, or the tablet's when `ui_type` is kTabletUIType.
  explicit InputRectangle(int ui_type);

  // The touch with x = trunc(trunc(x - origin.x) / scale), y likewise; the other fields unchanged.
  QexUITouch ScreenToInputCoord(const QexUITouch& touch) const;
  // Multiplies the current GL matrix by a translation to the origin, then the uniform scale, so
  // that what is drawn in input coordinates lands where the touches were made.
  void PushScreenToInputCoord() const;

  const VyrVector2& GetOrigin() const { return origin_; }
  float GetScale() const { return scale_; }

 private:
  VyrVector2 origin_;
  float scale_ = 1.0f;
};
