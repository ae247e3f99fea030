// ZDSubmitHighScoreToGameCenterOnly: one Game Center report per mapped entry.
#include "services/ZDSubmitHighScoreToGameCenterOnly.h"

#include "core/ZuraDuzav.h"

// Walks the batch in order and reports each score whose leaderboard has a Game Center category;
// entries without one are skipped, and no completion callback is passed.
void ZDSubmitHighScoreToGameCenterOnly::submitToGameCenterOnlyWithScores(const ZDHighScoreBatch& scores) const {
  for (const ZDPointer<ZDHighScoreBatchEntry>& entry : scores) {
    const std::optional<std::string> category = ZuraDuzav::getGameCenterLeaderboardCategory(entry->leaderboardId());
    if (category) ZuraDuzav::submitScoreToGameCenter(entry->score(), *category, nullptr);
  }
}
