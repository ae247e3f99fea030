// A leaderboard's row.
#include "social/pages/scores/ZDLeaderboardCell.h"

#include "social/services/scores/ZDLeaderboard.h"

// Shows the leaderboard's name as the row's title; a resource of another class, or a missing
// label, leaves the row unchanged.
void ZDLeaderboardCell::onResourceChanged(ns::Object* resource) {
  auto* leaderboard = dynamic_cast<ZDLeaderboard*>(resource);
  if (leaderboard != nullptr && mTitleLabel) mTitleLabel->setText(leaderboard->name());
}
