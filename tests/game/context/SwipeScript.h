// SwipeScript: touch scripts for the kick suites. A swipe is one finger, one point per frame: it
// begins at the first point on frame `first_frame`, moves to each further point on the following
// frames, and (unless held) ends one frame after the last point. Points are in the game's input
// space (320 by 480, y up); the script speaks window points (y down), which the view controller
// maps back.
#pragma once

#include <span>
#include <string>

#include "engine/VyrCore/math/VyrVector2.h"
#include "game/gameplay/kick/ExampleKicks.h"

namespace SwipeScript {

inline constexpr float kScreenHeight = 480.0f;

// Script lines of one finger's swipe.
std::string Swipe(std::span<const VyrVector2> points, int touch_id = 1, int first_frame = 0,
                  bool hold = false);
// The points of example kick `index`, in order.
std::span<const VyrVector2> ExampleKickPoints(int index);

}  // namespace SwipeScript
