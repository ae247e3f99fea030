// NetGameConfig: what the game asks of a search: the fewest and the most players of the match.
#pragma once

#include <cstdint>

struct NetGameConfig {
  int32_t minPlayers = 2;
  int32_t maxPlayers = 2;
};
