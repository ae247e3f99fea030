// ZDPendingBlob: a blob waiting for its score to be accepted by the server, by board and score.
// Plain value.
#pragma once

#include <string>

#include "platform/ns/data/Data.h"

struct ZDPendingBlob {
  std::string leaderboardId;
  long long score = 0;
  ns::Data blob;
};
