// ZDScoreEnumerator: pages through a board's scores by rank for the game: one page at a time,
// friends only with filter 1, or the page that holds the current user. A page change starts its
// request at once (replacing, and so cancelling, the one running); total pages are known once a
// page has arrived. The class delegate (not retained) hears each page or failure. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/scores/ZDHighScore.h"

class ZDLeaderboard;
class ZDScoreEnumeratorDelegate;

class ZDScoreEnumerator : public ns::Object, public ZDCallbackable {
 public:
  // An enumerator of the board, loading page 1.
  static ns::Ref<ZDScoreEnumerator> scoreEnumeratorForLeaderboard(const ZDLeaderboard& leaderboard, int pageSize,
                                                                  int filter);
  static ns::Ref<ZDScoreEnumerator> withLeaderboardId(const std::string& leaderboardId, int pageSize, int filter);
  static void setDelegate(ZDScoreEnumeratorDelegate* delegate);

  bool canReceiveCallbacksNow() override { return true; }

  // Loads the page unless it is the current one.
  void setCurrentPage(int page);
  // Once total pages are known: loads the page.
  void jumpToPage(int page);
  // Whether the current page was below the total (then the next one loads).
  bool nextPage();
  // Whether the current page was above 1 (then the previous one loads).
  bool previousPage();
  // A new size starts over at page 1 (no request when already there).
  void setPageSize(int pageSize);
  // Loads, silently, the page that holds the current user.
  void pageWithCurrentUser();

  const std::string& leaderboardId() const { return leaderboardId_; }
  int pageSize() const { return pageSize_; }
  int currentPage() const { return currentPage_; }
  int totalPages() const { return totalPages_; }
  int filter() const { return filter_; }
  bool isCurrentUserPage() const { return isCurrentUserPage_; }
  const std::vector<ns::Ref<ZDHighScore>>& scores() const { return scores_; }
  // A page has arrived (an empty one counts).
  bool hasScores() const { return hasScores_; }
  const ns::Ref<ZDRequestHandle>& activeRequest() const { return activeRequest_; }

  void _downloadFinished(const ns::Value& reply, const ns::Value& unused);
  void _downloadFailed(const ns::Value& loader, const ns::Value& unused);

 private:
  ZDScoreEnumerator() = default;
  ~ZDScoreEnumerator() override;

  void clearScores();
  void setActiveRequest(ns::Ref<ZDRequestHandle> request);

  std::string leaderboardId_;
  int pageSize_ = 25;
  int currentPage_ = 0;
  int totalPages_ = 0;
  int filter_ = 0;
  bool isCurrentUserPage_ = false;
  bool hasScores_ = false;
  std::vector<ns::Ref<ZDHighScore>> scores_;
  ns::Ref<ZDRequestHandle> activeRequest_;
};
