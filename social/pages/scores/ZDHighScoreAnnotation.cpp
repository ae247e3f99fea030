// A pin of the scores map.
#include "social/pages/scores/ZDHighScoreAnnotation.h"

#include <cstdio>
#include <optional>

#include "social/core/facade/ZuraDuzav.h"
#include "social/pages/scores/ZDMapDistance.h"
#include "social/services/common/ZDUser.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDLeaderboard_Sync.h"

namespace {

// The distance unit that shows miles; any other shows kilometres.
constexpr int kMilesUnit = 2;
// Ranks from this one on show a dash in place of a number: rank 9 shows 9, rank 10 shows "-".
constexpr int kBadgeRankLimit = 10;

// Without a known location the result is a default coordinate, so callers cannot tell the two
// cases apart.
ui::Coordinate playerCoordinate() {
  std::optional<plat::Location> location = ZuraDuzav::getUserLocation();
  return location ? ui::Coordinate{location->latitude(), location->longitude()} : ui::Coordinate{};
}

// Compares the users' identifiers and not the objects, since the score may carry its own copy of
// the user. With no local user or no user on the score the answer is false.
bool isPlayersScore(const ZDHighScore& score) {
  ns::Ref<ZDUser> player = ZuraDuzav::localUser();
  return player && score.user() && player->resourceId() == score.user()->resourceId();
}

}  // namespace

ZDHighScoreAnnotation::ZDHighScoreAnnotation(ns::Ref<ZDHighScore> highScore,
                                             ns::Ref<ZDLeaderboard_Sync> leaderboardInfo)
    : mHighScore(std::move(highScore)), mLeaderboardInfo(std::move(leaderboardInfo)) {
  // The null test comes first: it keeps the call from dereferencing a missing score and lets the
  // other branch use the score freely.
  if (!mHighScore || isPlayersScore(*mHighScore)) {
    mRankBadge = ZDBadgeView::redBadge();
    mCoordinate = playerCoordinate();
  } else {
    mRankBadge = ZDBadgeView::greenBadge();
    mCoordinate = {mHighScore->latitude(), mHighScore->longitude()};
  }
  mRankBadge->setCenter(kBadgeCenter);
  if (mHighScore && mHighScore->rank() < kBadgeRankLimit) {
    mRankBadge->setValue(mHighScore->rank());
  } else {
    mRankBadge->setValueText("-");
  }
}

void ZDHighScoreAnnotation::setScore(ns::Ref<ZDHighScore> highScore, bool andLocation) {
  mHighScore = std::move(highScore);
  // Only ranks 1 to 9 get a number; a missing score, an unranked one or rank 10 and beyond gets
  // the dash. The badge keeps the colour chosen in the constructor.
  if (mHighScore && mHighScore->rank() >= 1 && mHighScore->rank() < kBadgeRankLimit) {
    mRankBadge->setValue(mHighScore->rank());
  } else {
    mRankBadge->setValueText("-");
  }
  // Starts from the player's location, so that a score without coordinates of its own leaves the
  // pin there.
  mCoordinate = playerCoordinate();
  if (andLocation && mHighScore) {
    if (mHighScore->latitude() != 0) mCoordinate.latitude = mHighScore->latitude();
    if (mHighScore->longitude() != 0) mCoordinate.longitude = mHighScore->longitude();
  }
}

std::string ZDHighScoreAnnotation::title() const {
  if (!mHighScore) return ZuraDuzav::lastLoggedInUserName();
  const std::string name = mHighScore->user() ? mHighScore->user()->name() : "";
  // Without a known location of the player the distance reads 0.
  std::optional<plat::Location> player = ZuraDuzav::getUserLocation();
  // Measured to where the pin stands, not to the score's own coordinates, so a pin at the player's
  // location reads 0.0.
  const plat::Location pin = zd_map_distance::location(mCoordinate);
  const bool miles = ZuraDuzav::userDistanceUnit() == kMilesUnit;
  double distance = 0;
  if (player) distance = miles ? zd_map_distance::miles(*player, pin) : zd_map_distance::kilometres(*player, pin);
  char text[64];
  // One decimal, cut to the buffer if it is ever too long. A scorer "Ann" at 3.24 kilometres gives
  // "Ann [3.2 kms]".
  std::snprintf(text, sizeof text, " [%.1f %s]", distance, miles ? "miles" : "kms");
  return name + text;
}

std::string ZDHighScoreAnnotation::subtitle() const {
  if (!mHighScore || mHighScore->rank() <= 0) return "No Score";
  // The badge's limit does not apply here: rank 12 shows a dash on the badge but reads "Rank in
  // area 12. " followed by the score's text.
  return "Rank in area " + std::to_string(mHighScore->rank()) + ". " + mHighScore->displayText();
}
