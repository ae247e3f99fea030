// A leaderboard's row.
#include "pages/ZDLeaderboardCell.h"

#include "services/ZDLeaderboard.h"

// Shows the leaderboard's name as the title; null or another kind of resource leaves the old text.
void ZDLeaderboardCell::onResourceChanged(ns::Object* resource) {
  auto* leaderboard = dynamic_cast<ZDLeaderboard*>(resource);
  if (leaderboard != nullptr && mTitleLabel) mTitleLabel->setText(leaderboard->name());
}
