// ZDSubmitHighScoreToGameCenterOnly: one Game Center report per mapped entry.
#include "social/services/scores/ZDSubmitHighScoreToGameCenterOnly.h"

#include "social/core/facade/ZuraDuzav.h"

// Looks up the Game Center category of each batch entry's leaderboard and reports the score under
// it, passing over entries whose board has no category.
void ZDSubmitHighScoreToGameCenterOnly::submitToGameCenterOnlyWithScores(const ZDHighScoreBatch& scores) const {
  for (const ZDPointer<ZDHighScoreBatchEntry>& entry : scores) {
    const std::optional<std::string> category = ZuraDuzav::getGameCenterLeaderboardCategory(entry->leaderboardId());
    if (category) ZuraDuzav::submitScoreToGameCenter(entry->score(), *category, nullptr);
  }
}
