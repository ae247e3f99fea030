// ZDDistributedScoreEnumerator: pages through a board's scores spread over a score range (from a
// start score in steps of a delta), keeping every page it has loaded: going back to a loaded page
// makes no request. An empty page marks the end: the last page is then known. The class delegate
// (not retained; every initialisation sets it) hears each page, the end, or a failure. Main thread.
#pragma once

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/scores/ZDHighScore.h"

class ZDLeaderboard;
class ZDDistributedScoreEnumeratorDelegate;

class ZDDistributedScoreEnumerator : public ns::Object, public ZDCallbackable {
 public:
  // An enumerator of the board that makes delegate the class delegate and loads page 1.
  static ns::Ref<ZDDistributedScoreEnumerator> scoreEnumeratorForLeaderboard(
      const ZDLeaderboard& leaderboard, int pageSize, int scoreDelta, int startScore,
      ZDDistributedScoreEnumeratorDelegate* delegate);
  static ns::Ref<ZDDistributedScoreEnumerator> withLeaderboardId(const std::string& leaderboardId, int pageSize,
                                                                 int scoreDelta, int startScore,
                                                                 ZDDistributedScoreEnumeratorDelegate* delegate);
  static void setDelegate(ZDDistributedScoreEnumeratorDelegate* delegate);

  bool canReceiveCallbacksNow() override { return true; }

  // A page above 0 other than the current one: reported at once when loaded, else requested.
  void setCurrentPage(int page);
  void jumpToPage(int page) { setCurrentPage(page); }
  // No when the next page is at or past the last page; else moves there.
  bool nextPage();
  // Whether the current page was above 1 (then the previous one loads).
  bool previousPage();

  const std::string& leaderboardId() const { return leaderboardId_; }
  int currentPage() const { return currentPage_; }
  int lastPage() const { return lastPage_; }
  // The current page's scores; empty when it has not arrived.
  std::vector<ns::Ref<ZDHighScore>> scores() const;
  bool hasScores() const { return pages_.count(currentPage_) != 0; }
  const ns::Ref<ZDRequestHandle>& activeRequest() const { return activeRequest_; }

  void _downloadFinished(const ns::Value& reply, const ns::Value& unused);
  void _downloadFailed(const ns::Value& loader, const ns::Value& unused);

 private:
  ZDDistributedScoreEnumerator() = default;
  ~ZDDistributedScoreEnumerator() override;

  void setActiveRequest(ns::Ref<ZDRequestHandle> request);
  void callSuccessDelegate();

  std::string leaderboardId_;
  int pageSize_ = 25;
  int scoreDelta_ = 0;
  int startScore_ = 0;
  int currentPage_ = 0;
  int lastPage_ = INT_MAX;
  std::map<int, std::vector<ns::Ref<ZDHighScore>>> pages_;
  ns::Ref<ZDRequestHandle> activeRequest_;
};
