// ZDGameCenterHighScore: both sides of a batch and the completion check.
#include "social/services/scores/ZDGameCenterHighScore.h"

#include <algorithm>
#include <map>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"

namespace {

// Submits a batch of scores to Game Center and to the server side by side and merges their answers
// into one outcome. submit sets up a status for each side; gameCenterAnswered, zuraDuzavSuccess
// and zuraDuzavFailure move those statuses on, and each ends in testCompletion, which reports once
// neither side is pending. completed_ is never set back, so an object reports one outcome in its
// life and serves a single submission.
constexpr int kGameCenterNoticeCategory = 4;
constexpr int kGameCenterNoticeType = 4;
constexpr const char* kDefaultMessage = "Submitted High Scores";

}  // namespace

ns::Ref<ZDGameCenterHighScore> ZDGameCenterHighScore::withSeries(const ZDHighScoreBatch& batch) {
  ns::Ref<ZDGameCenterHighScore> object = ns::Ref<ZDGameCenterHighScore>::adopt(new ZDGameCenterHighScore());
  object->scores_ = batch;
  return object;
}

ns::Ref<ZDRequestHandle> ZDGameCenterHighScore::submit(const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                                       const ZDDelegate& onUploadBlob) {
  successDelegate_ = onSuccess;
  failureDelegate_ = onFailure;
  uploadBlobDelegate_ = onUploadBlob;
  if (scores_.empty()) {
    completed_ = true;
    successDelegate_.invoke();
    ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance();
    if (!silently_ && message_ && centre != nullptr) {
      centre->showBackgroundNotice(
          ZDNotificationData::dataWithText(*message_, kGameCenterNoticeCategory, kGameCenterNoticeType),
          std::nullopt);
    }
    return nullptr;
  }
  zuraDuzavStatus_ = kNotInvolved;
  gameCenterStatus_ = kNotInvolved;
  gameCenterCount_ = 0;
  std::map<std::string, ns::Date> gameCenterDates;
  if (ZuraDuzav::isLoggedIntoGameCenter()) {
    for (const ZDPointer<ZDHighScoreBatchEntry>& entry : scores_) {
      const std::optional<std::string> category = ZuraDuzav::getGameCenterLeaderboardCategory(entry->leaderboardId());
      // A board without a Game Center category goes to the server only. If no entry has one, that
      // side stays not involved and does not hold up completion.
      if (!category) continue;
      ++gameCenterCount_;
      gameCenterStatus_ = kPending;
      // The handler holds a reference, so the object outlives the caller's own reference until
      // Game Center has answered.
      ns::Ref<ZDGameCenterHighScore> self(this);
      // Dates are kept by board: with two entries for one board both reports are counted, but the
      // later entry's date replaces the earlier one.
      gameCenterDates.insert_or_assign(
          entry->leaderboardId(),
          ZuraDuzav::submitScoreToGameCenter(entry->score(), *category,
                                             [self](const std::optional<ns::Error>& error) {
                                               self->gameCenterAnswered(error);
                                             }));
    }
  }
  zuraDuzavStatus_ = kPending;
  // Fixed here because another user may have signed in by the time the reply arrives; the reply is
  // matched against this id.
  senderId_ = ZuraDuzav::lastLoggedInUserId();
  // Marked before the request starts: a refused one answers at once.
  ZDHighScoreService::markRowsInFlight(*this, senderId_, scores_);
  return ZDHighScoreService::submitHighScoreBatchWithGameCenterDates(
      scores_, gameCenterDates, message_.value_or(kDefaultMessage), silently_,
      ZDDelegate(this, &ZDGameCenterHighScore::zuraDuzavSuccess),
      ZDDelegate(this, &ZDGameCenterHighScore::zuraDuzavFailure));
}

void ZDGameCenterHighScore::gameCenterAnswered(const std::optional<ns::Error>& error) {
  --gameCenterCount_;
  // One error settles the side at once and sticks. With three reports answering well, error, well,
  // the count goes 2, 1, 0 and the status stays failed, since success requires it to be still
  // pending.
  if (error) {
    gameCenterStatus_ = kFailed;
  } else if (gameCenterCount_ == 0 && gameCenterStatus_ == kPending) {
    gameCenterStatus_ = kSucceeded;
  }
  testCompletion(ns::Value());
}

void ZDGameCenterHighScore::zuraDuzavSuccess(const ns::Value& reply, const ns::Value&) {
  // Must precede testCompletion, which reports nothing while the server side is pending.
  settleServerSide(kSucceeded);
  ZDHighScoreService::acceptAnswer(senderId_, scores_, reply.objectAs<ZDPaginatedSeries>().get());
  // Blobs are handed on whatever Game Center's state, even if the batch is later reported as
  // failed.
  uploadBlobDelegate_.invoke(submittedScoresOf(reply));
  testCompletion(reply);
}

ns::Value ZDGameCenterHighScore::submittedScoresOf(const ns::Value& reply) const {
  const ns::Ref<ZDPaginatedSeries> series = reply.objectAs<ZDPaginatedSeries>();
  ZDPaginatedSeries::Objects submitted;
  if (series) {
    for (const ns::Ref<ns::Object>& object : *series) {
      auto* highScore = dynamic_cast<ZDHighScore*>(object.get());
      if (highScore == nullptr) continue;
      const ns::Ref<ZDUser>& user = highScore->user();
      const bool namesSomeone = user && user->resourceId();
      if (namesSomeone && *user->resourceId() != senderId_) continue;
      // Board and score must both agree: if 500 was submitted and the reply lists 900 for that
      // board, the 900 is left out.
      const bool matches = std::any_of(scores_.begin(), scores_.end(), [highScore](const auto& entry) {
        return entry->leaderboardId() == highScore->leaderboardId() && entry->score() == highScore->score();
      });
      if (!matches) continue;
      if (!namesSomeone) {
        auto sender = ns::make<ZDUser>();
        sender->setResourceId(senderId_);
        // This changes the reply's own object, so the success delegate also sees the sender named
        // if it receives this reply.
        highScore->setUser(sender);
      }
      submitted.push_back(object);
    }
  }
  return ns::Value(ns::Ref<ns::Object>(ZDPaginatedSeries::paginatedSeriesFromArray(submitted)));
}

void ZDGameCenterHighScore::zuraDuzavFailure(const ns::Value&, const ns::Value&) {
  settleServerSide(kFailed);
  testCompletion(ns::Value());
}

void ZDGameCenterHighScore::settleServerSide(Status outcome) {
  // Done before the state check, so the rows are released even when the answer is unexpected and
  // the status stays as it was.
  ZDHighScoreService::releaseRowsInFlight(*this);
  if (ZD_ASSERT(zuraDuzavStatus_ == kPending, "High score state is invalid")) zuraDuzavStatus_ = outcome;
}

void ZDGameCenterHighScore::testCompletion(const ns::Value& object) {
  // Not involved counts as answered: server succeeded with Game Center not involved reports
  // success, while server failed with Game Center pending still waits.
  if (completed_ || zuraDuzavStatus_ == kPending || gameCenterStatus_ == kPending) return;
  // Set before the delegates run, so an answer arriving during their callbacks cannot report a
  // second time.
  completed_ = true;
  if (zuraDuzavStatus_ == kFailed || gameCenterStatus_ == kFailed) {
    failureDelegate_.invoke();
  } else {
    successDelegate_.invoke(object);
  }
}
