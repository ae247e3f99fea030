// ZDLeaderboard: a leaderboard of the game as the player sees it (element "leaderboard"): its name,
// sort order and the current user's and a compared user's scores. From the server's replies or a
// row of the offline table leaderboards. The class keeps one delegate (not retained) for score
// downloads. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"
#include "social/services/scores/ZDHighScore.h"

class ZDLeaderboardDelegate;
class ZDSqlQuery;
class ZDUser;

class ZDLeaderboard : public ZDResource, public ZDCallbackable {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }
  bool canReceiveCallbacksNow() override { return true; }

  // The current row of a query over leaderboards with the two scores
  // (-initWithLocalSQL:localUserScore:comparedUserScore:).
  static ns::Ref<ZDLeaderboard> fromLocalSQL(const ZDSqlQuery& row, ns::Ref<ZDHighScore> localUserScore,
                                             ns::Ref<ZDHighScore> comparedUserScore);
  // The local board with that id, or null.
  static ns::Ref<ZDLeaderboard> leaderboard(const std::string& leaderboardId);
  // The local active boards.
  static std::vector<ns::Ref<ZDLeaderboard>> leaderboards();

  // The class delegate; null cancels every request the class started.
  static void setDelegate(ZDLeaderboardDelegate* delegate);
  static ns::Object& module();

  // The local user's best local score on the board, or null.
  ns::Ref<ZDHighScore> highScoreForCurrentUser() const;
  // The local user's local top ten on the board, best first.
  std::vector<ns::Ref<ZDHighScore>> locallySubmittedScores() const;
  // Submits the score (its display text, with the fallback, and custom data) to this board.
  void submitScore(const ZDHighScore& highScore) const;
  // Keeps the filter (1: friends only) and reports the first page of scores (25, all time, silent)
  // to the delegate. The request's handle, or null when it was refused.
  ns::Ref<ZDRequestHandle> downloadHighScoresWithFilter(int filter);

  std::string leaderboardId() const { return resourceId().value_or(""); }
  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  bool descendingScoreOrder() const { return descendingScoreOrder_; }
  void setDescendingScoreOrderText(const std::string& text);
  ns::Ref<ZDHighScore> currentUserScore() const { return currentUserScore_; }
  void setCurrentUsersScore(ns::Ref<ZDHighScore> score) { currentUserScore_ = std::move(score); }
  ns::Ref<ZDHighScore> comparedUserScore() const { return comparedUserScore_; }
  void setComparedToUsersScore(ns::Ref<ZDHighScore> score) { comparedUserScore_ = std::move(score); }
  int filter() const { return filter_; }
  bool isComparison() const { return static_cast<bool>(comparedUserScore_); }
  // The compared score's user, or null.
  ns::Ref<ZDUser> comparedToUser() const;

 private:
  void onHighScoresDownloaded(const ns::Value& reply, const ns::Value&);
  void onHighScoresFailed(const ns::Value&, const ns::Value&);
  std::string name_;
  bool descendingScoreOrder_ = false;
  ns::Ref<ZDHighScore> currentUserScore_;
  ns::Ref<ZDHighScore> comparedUserScore_;
  int filter_ = 0;
};
