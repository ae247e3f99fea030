// ZDLeaderboard: its class object and field map, the row reader, the local reads and submission.
#include "social/services/scores/ZDLeaderboard.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/common/ZDUser.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboardDelegate.h"
#include "social/services/scores/ZDLeaderboardService.h"
#include "social/services/scores/ZDScorePage.h"

namespace {

using LeaderboardClassDelegate = ZDClassDelegate<ZDLeaderboardDelegate>;

}  // namespace

// Moves a leaderboard between its three sources and users: server replies, rows of the offline
// table, and the game's own calls. Class() maps element names to setters and fromLocalSQL copies
// columns, and both paths fill the same members, so later reads do not depend on where a board
// came from. Local reads and submissions pass straight to ZDLeaderboardService and
// ZDHighScoreService with this board's id. A score download starts in downloadHighScoresWithFilter
// and ends in onHighScoresDownloaded or onHighScoresFailed, which report to the one delegate
// shared by the whole class.
const ZDResourceClass& ZDLeaderboard::Class() {
  static const ZDResourceClassDefinition<ZDLeaderboard> instance(
      "ZDLeaderboard", "leaderboard", "zuraduzav_leaderboard_discovered",
      [] { return static_cast<ZDService*>(ZDLeaderboardService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("name", &ZDLeaderboard::setName);
        map.addField("descending_sort_order", &ZDLeaderboard::setDescendingScoreOrderText);
        map.addNestedResourceField("current_user_high_score", &ZDLeaderboard::setCurrentUsersScore,
                                   &ZDLeaderboard::currentUserScore, ZDHighScore::Class());
        map.addNestedResourceField("compared_user_high_score", &ZDLeaderboard::setComparedToUsersScore,
                                   &ZDLeaderboard::comparedUserScore, ZDHighScore::Class());
      });
  return instance;
}

ns::Ref<ZDLeaderboard> ZDLeaderboard::fromLocalSQL(const ZDSqlQuery& row, ns::Ref<ZDHighScore> localUserScore,
                                                   ns::Ref<ZDHighScore> comparedUserScore) {
  auto board = ns::make<ZDLeaderboard>();
  const char* name = row.getText("name");
  // The name column may hold NULL, and a std::string must not be assigned from a null pointer, so
  // a missing name becomes empty text.
  board->name_ = name != nullptr ? name : "";
  const char* id = row.getText("id");
  board->setResourceId(std::string(id != nullptr ? id : ""));
  // Zero means ascending and any other integer descending, which matches the "1" or "0" written at
  // synchronisation.
  board->descendingScoreOrder_ = row.getInt("descending_sort_order") != 0;
  board->currentUserScore_ = std::move(localUserScore);
  board->comparedUserScore_ = std::move(comparedUserScore);
  return board;
}

ns::Ref<ZDLeaderboard> ZDLeaderboard::leaderboard(const std::string& leaderboardId) {
  return ZDLeaderboardService::getLeaderboard(leaderboardId);
}

std::vector<ns::Ref<ZDLeaderboard>> ZDLeaderboard::leaderboards() {
  return ZDLeaderboardService::getLeaderboardsLocal();
}

void ZDLeaderboard::setDelegate(ZDLeaderboardDelegate* delegate) { LeaderboardClassDelegate::set(delegate); }

ns::Object& ZDLeaderboard::module() { return LeaderboardClassDelegate::module(); }

ns::Ref<ZDHighScore> ZDLeaderboard::highScoreForCurrentUser() const {
  // The board's sort direction goes along, because which score counts as best depends on it.
  return ZDHighScoreService::getHighScoreForUser(ZuraDuzav::localUser(), leaderboardId(), descendingScoreOrder_);
}

std::vector<ns::Ref<ZDHighScore>> ZDLeaderboard::locallySubmittedScores() const {
  return ZDHighScoreService::getHighScoresLocal(leaderboardId());
}

void ZDLeaderboard::submitScore(const ZDHighScore& highScore) const {
  ZDHighScoreService::Submission submission;
  submission.score = highScore.score();
  submission.displayText = highScore.displayText();
  submission.customData = highScore.customData();
  // The target is this board's id, so whatever board the score object came from plays no part.
  submission.leaderboardId = leaderboardId();
  // Both delegates are empty, so the caller gets no report of the outcome.
  ZDHighScoreService::setHighScore(submission, ZDDelegate(), ZDDelegate());
}

ns::Ref<ZDRequestHandle> ZDLeaderboard::downloadHighScoresWithFilter(int filter) {
  // Stored before the request starts, so filter() returns the new value even when the returned
  // handle is null.
  filter_ = filter;
  // Asks for page 1 with 25 scores. The friends flag is true for filter 1 alone: 0 or 2 both give
  // the unrestricted list.
  ns::Ref<ZDRequestHandle> handle = ZDHighScoreService::getPage(
      1, 25, resourceId().value_or(""), std::nullopt, filter == 1, true, 0,
      ZDDelegate(this, &ZDLeaderboard::onHighScoresDownloaded), ZDDelegate(this, &ZDLeaderboard::onHighScoresFailed));
  // Registered under the class's module object rather than this board, which lets clearing the
  // class delegate cancel requests from different boards together. A null handle has nothing to
  // register.
  if (handle) ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  return handle;
}

void ZDLeaderboard::onHighScoresDownloaded(const ns::Value& reply, const ns::Value&) {
  std::vector<ns::Ref<ZDHighScore>> scores;
  // A reply that is no series leaves the list empty, and the delegate still hears of a successful
  // download.
  if (const auto series = reply.objectAs<ZDPaginatedSeries>()) {
    for (const ns::Ref<ns::Object>& object : ZDScorePage::of(*series)) {
      // Objects of another class in the page are skipped, so the delegate may get fewer scores
      // than the page held.
      if (auto* score = dynamic_cast<ZDHighScore*>(object.get())) scores.emplace_back(score);
    }
  }
  // The delegate is looked up when the reply arrives, not when the request started; with none set
  // the scores are dropped.
  if (LeaderboardClassDelegate::get() != nullptr)
    LeaderboardClassDelegate::get()->didDownloadHighScores(scores, *this);
}

void ZDLeaderboard::onHighScoresFailed(const ns::Value&, const ns::Value&) {
  if (LeaderboardClassDelegate::get() != nullptr)
    LeaderboardClassDelegate::get()->didFailDownloadHighScores(*this);
}

void ZDLeaderboard::setDescendingScoreOrderText(const std::string& text) {
  descendingScoreOrder_ = ns::boolValue(text);
}

ns::Ref<ZDUser> ZDLeaderboard::comparedToUser() const {
  return comparedUserScore_ ? comparedUserScore_->user() : nullptr;
}
