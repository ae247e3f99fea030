// ZDSubmitHighScoreToGameCenterOnly: sends scores to Game Center alone, for a player who uses Game
// Center but has not approved the platform, or whose score need not reach the server. Entries
// without a Game Center category are skipped; nobody hears the answers. Stateless.
#pragma once

#include "social/services/scores/ZDHighScoreBatchEntry.h"

class ZDSubmitHighScoreToGameCenterOnly {
 public:
  void submitToGameCenterOnlyWithScores(const ZDHighScoreBatch& scores) const;
};
