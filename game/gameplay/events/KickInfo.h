// KickInfo: the record passed with the goal-converted, goal-missed, new-kick and sweet-goal events:
// who kicks, from where and in what wind. A plain value.
#pragma once

#include <cstdint>

#include "engine/VyrCore/math/VyrVector3.h"

struct KickInfo {
  KickInfo(int kicking_player, VyrVector3 kick_position, VyrVector3 kick_wind)
      : player(kicking_player), position(kick_position), wind(kick_wind) {}

  int32_t player;
  VyrVector3 position;  // the ball's kick spot, metres from the goal centre
  VyrVector3 wind;      // m/s
};
