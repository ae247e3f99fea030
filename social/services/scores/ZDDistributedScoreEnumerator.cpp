// ZDDistributedScoreEnumerator: cached range pages of a board.
#include "social/services/scores/ZDDistributedScoreEnumerator.h"

#include <algorithm>

#include "social/foundation/common/ZDDelegate.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "social/services/scores/ZDScoreEnumeratorDelegate.h"

namespace {

// Moves through numbered pages of a leaderboard's scores and tells one class-wide delegate what
// each move found. Page moves go through setCurrentPage, which either answers from pages_ or
// starts a request whose reply lands in _downloadFinished; both ways end in callSuccessDelegate. A
// reply is filed under currentPage_ at the time it arrives, so setActiveRequest cancels the
// request it replaces. The delegate is shared by all enumerators, and creating another one
// replaces it for those that already exist.
ZDDistributedScoreEnumeratorDelegate*& classDelegate() {
  static ZDDistributedScoreEnumeratorDelegate* sDelegate = nullptr;
  return sDelegate;
}

}  // namespace

ns::Ref<ZDDistributedScoreEnumerator> ZDDistributedScoreEnumerator::scoreEnumeratorForLeaderboard(
    const ZDLeaderboard& leaderboard, int pageSize, int scoreDelta, int startScore,
    ZDDistributedScoreEnumeratorDelegate* delegate) {
  return withLeaderboardId(leaderboard.leaderboardId(), pageSize, scoreDelta, startScore, delegate);
}

ns::Ref<ZDDistributedScoreEnumerator> ZDDistributedScoreEnumerator::withLeaderboardId(
    const std::string& leaderboardId, int pageSize, int scoreDelta, int startScore,
    ZDDistributedScoreEnumeratorDelegate* delegate) {
  ns::Ref<ZDDistributedScoreEnumerator> enumerator =
      ns::Ref<ZDDistributedScoreEnumerator>::adopt(new ZDDistributedScoreEnumerator());
  enumerator->leaderboardId_ = leaderboardId;
  enumerator->pageSize_ = pageSize;
  enumerator->scoreDelta_ = scoreDelta;
  enumerator->startScore_ = startScore;
  setDelegate(delegate);
  // Comes last because the request is built from the fields set above. currentPage_ starts at 0,
  // so page 1 counts as a move and is loaded.
  enumerator->setCurrentPage(1);
  return enumerator;
}

void ZDDistributedScoreEnumerator::setDelegate(ZDDistributedScoreEnumeratorDelegate* delegate) {
  classDelegate() = delegate;
}

ZDDistributedScoreEnumerator::~ZDDistributedScoreEnumerator() {
  if (activeRequest_) activeRequest_->cancel();
}

void ZDDistributedScoreEnumerator::setActiveRequest(ns::Ref<ZDRequestHandle> request) {
  if (activeRequest_ && activeRequest_ != request) activeRequest_->cancel();
  activeRequest_ = std::move(request);
}

void ZDDistributedScoreEnumerator::setCurrentPage(int page) {
  if (page <= 0 || page == currentPage_) return;
  currentPage_ = page;
  // An entry means the page was answered before, even if it was empty. The outstanding request
  // belongs to the page just left, so it is cancelled.
  if (pages_.count(page) != 0) {
    setActiveRequest(nullptr);
    callSuccessDelegate();
    return;
  }
  setActiveRequest(ZDHighScoreService::getDistributedHighScoresAtPage(
      page, pageSize_, scoreDelta_, startScore_, leaderboardId_,
      ZDDelegate(this, &ZDDistributedScoreEnumerator::_downloadFinished),
      ZDDelegate(this, &ZDDistributedScoreEnumerator::_downloadFailed)));
}

bool ZDDistributedScoreEnumerator::nextPage() {
  // lastPage_ is the lowest page reported empty, not the last one with scores. With page 4 empty,
  // page 2 still moves to 3, but page 3 stays, as 3 + 1 >= 4.
  if (currentPage_ + 1 >= lastPage_) return false;
  setCurrentPage(currentPage_ + 1);
  return true;
}

bool ZDDistributedScoreEnumerator::previousPage() {
  const bool wasAboveFirst = currentPage_ > 1;
  // On page 1 this asks for page 1 again, which setCurrentPage ignores, so nothing is reported.
  setCurrentPage(std::max(currentPage_ - 1, 1));
  return wasAboveFirst;
}

std::vector<ns::Ref<ZDHighScore>> ZDDistributedScoreEnumerator::scores() const {
  const auto found = pages_.find(currentPage_);
  return found != pages_.end() ? found->second : std::vector<ns::Ref<ZDHighScore>>();
}

void ZDDistributedScoreEnumerator::_downloadFinished(const ns::Value& reply, const ns::Value&) {
  std::vector<ns::Ref<ZDHighScore>>& page = pages_[currentPage_];
  page.clear();
  if (const auto series = reply.objectAs<ZDPaginatedSeries>()) {
    for (const ns::Ref<ns::Object>& object : *series) {
      if (auto* score = dynamic_cast<ZDHighScore*>(object.get())) page.emplace_back(score);
    }
  }
  // Cleared before the delegate is told, so that a page move made inside its callback keeps its
  // new request handle. The request has finished, hence no cancel.
  activeRequest_ = nullptr;
  callSuccessDelegate();
}

void ZDDistributedScoreEnumerator::callSuccessDelegate() {
  ZDDistributedScoreEnumeratorDelegate* delegate = classDelegate();
  if (delegate == nullptr) return;
  if (scores().empty()) {
    // The minimum keeps the earliest end: after pages 9 and then 4 come back empty it is 4, and
    // returning to 9 leaves it at 4.
    lastPage_ = std::min(lastPage_, currentPage_);
    delegate->didReachLastPage(*this);
  } else {
    delegate->didReceiveScores(*this);
  }
}

void ZDDistributedScoreEnumerator::_downloadFailed(const ns::Value&, const ns::Value&) {
  activeRequest_ = nullptr;
  if (classDelegate() != nullptr) classDelegate()->didFailReceiveScores(*this);
}
