// ZDHighScoreAnnotation: one pin of the scores map: a score (none for the player's own pin before
// the server sent the player's score), the board's local record, and a count badge with the score's
// rank that the pin's view shows. The player's own pin is red and stands at the player's location;
// another scorer's is green and stands where the score was made. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/map/MapAnnotation.h"
#include "social/dashboard/controls/ZDBadgeView.h"

class ZDHighScore;
class ZDLeaderboard_Sync;

class ZDHighScoreAnnotation final : public ui::MapAnnotation {
 public:
  // Badge centre, relative to the pin view's origin.
  static constexpr ui::Point kBadgeCenter{15, -15};

  // The score may be null (the player's own pin); the board's record may be null.
  ZDHighScoreAnnotation(ns::Ref<ZDHighScore> highScore, ns::Ref<ZDLeaderboard_Sync> leaderboardInfo);

  // Takes the score; the pin moves to the player's location, and with `andLocation` to the score's
  // latitude and longitude where each is not 0.
  void setScore(ns::Ref<ZDHighScore> highScore, bool andLocation);

  ZDHighScore* highScore() const { return mHighScore.get(); }
  ZDBadgeView& rankBadge() const { return *mRankBadge; }
  ZDLeaderboard_Sync* leaderboardInfo() const { return mLeaderboardInfo.get(); }

  ui::Coordinate coordinate() const override { return mCoordinate; }
  // The scorer's name and the distance from the player, "[%.1f miles]" with the distance unit 2,
  // else "[%.1f kms]"; the last logged-in player's name for the pin without a score.
  std::string title() const override;
  // "No Score" without a ranked score, else "Rank in area %d. %@".
  std::string subtitle() const override;

 private:
  ~ZDHighScoreAnnotation() override = default;

  ns::Ref<ZDHighScore> mHighScore;
  ns::Ref<ZDBadgeView> mRankBadge;
  ns::Ref<ZDLeaderboard_Sync> mLeaderboardInfo;
  ui::Coordinate mCoordinate;
};
