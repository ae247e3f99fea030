// ZDHighScoreService: submits scores to leaderboards. Offline form: the submission fails at once
// through its failure delegate.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/common/ZDDelegate.h"

class ZDHighScoreService {
 public:
  ZDHighScoreService() = delete;
  static void setHighScore(int64_t score, const std::string& leaderboardId, const ZDDelegate& onSuccess,
                           const ZDDelegate& onFailure);
};
