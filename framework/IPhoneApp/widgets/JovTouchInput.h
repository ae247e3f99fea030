// JovTouchInput: how the interface's behaviours read the application's touches: the live touches of
// the input adapter in the order they began (none without an application), and hit tests of a
// touch's screen point against an object's box in the object's own space.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/input/QexUITouch.h"

class JovObject;

class JovTouchInput {
 public:
  JovTouchInput() = delete;

  // Number of touches down; 0 when there is no application or adapter.
  static int Count();
  // The touch at `index` (0 ≤ index < Count()).
  static const QexUITouch& At(int index);
  // The index of the touch with `id` among those down, or -1.
  static int Find(int id);
  static VyrVector3 ScreenPoint(const QexUITouch& touch) {
    return {static_cast<float>(touch.x), static_cast<float>(touch.y), 0.0f};
  }
  // Whether `screen_point`, taken into `object`'s space by the inverse of its absolute transform,
  // lies in its box. False when the transform cannot be inverted (a zero scale).
  static bool Hits(const JovObject& object, const VyrVector3& screen_point);
};
