// ZDScoreEnumerator: rank pages of a board.
#include "social/services/scores/ZDScoreEnumerator.h"

#include <algorithm>

#include "social/foundation/common/ZDDelegate.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDPaginatedSeriesHeader.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "social/services/scores/ZDScoreEnumeratorDelegate.h"
#include "social/services/scores/ZDScorePage.h"

namespace {

// Walks a board's ranking one page at a time and keeps the scores of the latest reply. Page
// changes meet in setCurrentPage, which clears the old scores and starts a request;
// pageWithCurrentUser starts its own. The reply comes back to _downloadFinished, which takes the
// page number and total from the series header, and those then bound nextPage and previousPage.
// One delegate pointer is shared by all enumerators, so the enumerator passed along tells it which
// one is speaking.
ZDScoreEnumeratorDelegate*& enumeratorClassDelegate() {
  static ZDScoreEnumeratorDelegate* sDelegate = nullptr;
  return sDelegate;
}

constexpr int kFriendsOnlyFilter = 1;

}  // namespace

ns::Ref<ZDScoreEnumerator> ZDScoreEnumerator::scoreEnumeratorForLeaderboard(const ZDLeaderboard& leaderboard,
                                                                            int pageSize, int filter) {
  return withLeaderboardId(leaderboard.leaderboardId(), pageSize, filter);
}

ns::Ref<ZDScoreEnumerator> ZDScoreEnumerator::withLeaderboardId(const std::string& leaderboardId, int pageSize,
                                                                int filter) {
  ns::Ref<ZDScoreEnumerator> enumerator = ns::Ref<ZDScoreEnumerator>::adopt(new ZDScoreEnumerator());
  enumerator->leaderboardId_ = leaderboardId;
  enumerator->pageSize_ = pageSize;
  enumerator->filter_ = filter;
  // Must come last, since it sends the request with the fields set above. currentPage_ starts at
  // 0, so page 1 counts as a change.
  enumerator->setCurrentPage(1);
  return enumerator;
}

void ZDScoreEnumerator::setDelegate(ZDScoreEnumeratorDelegate* delegate) {
  enumeratorClassDelegate() = delegate;
}

ZDScoreEnumerator::~ZDScoreEnumerator() {
  // The request's callbacks are bound to this object, so it is cancelled before the object goes
  // away.
  if (activeRequest_) activeRequest_->cancel();
}

void ZDScoreEnumerator::setActiveRequest(ns::Ref<ZDRequestHandle> request) {
  // Setting the same handle again must not cancel it, hence the comparison.
  if (activeRequest_ && activeRequest_ != request) activeRequest_->cancel();
  activeRequest_ = std::move(request);
}

void ZDScoreEnumerator::clearScores() {
  isCurrentUserPage_ = false;
  scores_.clear();
  hasScores_ = false;
}

void ZDScoreEnumerator::setCurrentPage(int page) {
  if (page == currentPage_) return;
  currentPage_ = page;
  clearScores();
  setActiveRequest(ZDHighScoreService::getPage(page, pageSize_, leaderboardId_, std::nullopt,
                                               filter_ == kFriendsOnlyFilter, true, 0,
                                               ZDDelegate(this, &ZDScoreEnumerator::_downloadFinished),
                                               ZDDelegate(this, &ZDScoreEnumerator::_downloadFailed)));
}

void ZDScoreEnumerator::jumpToPage(int page) {
  // A total of 0 means no page count is known yet, so the jump is ignored.
  if (totalPages_ != 0) setCurrentPage(page);
}

bool ZDScoreEnumerator::nextPage() {
  // Taken before the jump, which changes currentPage_. On page 3 of 5 this is true and page 4
  // loads; on page 5 of 5 the minimum is 5 again, so nothing loads and the result is false.
  const bool wasBelowTotal = currentPage_ < totalPages_;
  jumpToPage(std::min(currentPage_ + 1, totalPages_));
  return wasBelowTotal;
}

bool ZDScoreEnumerator::previousPage() {
  const bool wasAboveFirst = currentPage_ > 1;
  jumpToPage(std::max(currentPage_ - 1, 1));
  return wasAboveFirst;
}

void ZDScoreEnumerator::setPageSize(int pageSize) {
  if (pageSize == pageSize_) return;
  pageSize_ = pageSize;
  // The old total was counted in pages of the former size and no longer holds.
  totalPages_ = 0;
  setCurrentPage(1);
}

void ZDScoreEnumerator::pageWithCurrentUser() {
  clearScores();
  setActiveRequest(ZDHighScoreService::getPageWithLoggedInUserWithPageSize(
      pageSize_, leaderboardId_, true, ZDDelegate(this, &ZDScoreEnumerator::_downloadFinished),
      ZDDelegate(this, &ZDScoreEnumerator::_downloadFailed)));
}

void ZDScoreEnumerator::_downloadFinished(const ns::Value& reply, const ns::Value&) {
  scores_.clear();
  isCurrentUserPage_ = false;
  if (const auto series = reply.objectAs<ZDPaginatedSeries>()) {
    const ZDPaginatedSeries& page = ZDScorePage::of(*series);
    for (const ns::Ref<ns::Object>& object : page) {
      auto* score = dynamic_cast<ZDHighScore*>(object.get());
      // Objects of another type in the series are skipped.
      if (score == nullptr) continue;
      scores_.emplace_back(score);
      if (score->user() && score->user()->isLocalUser()) isCurrentUserPage_ = true;
    }
    if (const ZDPaginatedSeriesHeader* header = page.header()) {
      // Written directly, as setCurrentPage would clear the scores and send another request. This
      // is also how the page number becomes known after pageWithCurrentUser.
      currentPage_ = static_cast<int>(header->currentPage());
      totalPages_ = static_cast<int>(header->totalPages());
    }
  }
  hasScores_ = true;
  // Cleared before the delegate is called, so a request the delegate starts from its callback is
  // neither cancelled nor overwritten.
  activeRequest_ = nullptr;
  if (enumeratorClassDelegate() != nullptr) enumeratorClassDelegate()->didReceiveScores(*this);
}

void ZDScoreEnumerator::_downloadFailed(const ns::Value&, const ns::Value&) {
  activeRequest_ = nullptr;
  if (enumeratorClassDelegate() != nullptr) enumeratorClassDelegate()->didFailReceiveScores(*this);
}
