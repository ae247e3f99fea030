// ZDHighScoreController: one leaderboard's scores (page "HighScore"): online, the player's friends'
// and everyone's scores for one time scope ("All Time", "Today", "This week"), merged with the
// scope's Game Center scores; offline, the scores stored on the device under one tab "My Scores".
// A row pushes the scorer's profile; a score's attached data goes to the game's delegate.
//
// One two-part load runs at a time; it remembers its time scope and a generation number:
//   idle --startLoad (scope, generation+1)--> loading
//   loading --both halves of this generation and the scope's Game Center scores--> idle (shown)
//   loading --a half fails--> idle (table unchanged)
// Replies of an earlier generation are dropped. A tab chosen while loading is remembered: when the
// load ends its scope is not shown and one load for the chosen scope follows.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/core/hooks/ZDHighScorePageBase.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/scores/ZDLeaderboard.h"

class ZDHighScore;

class ZDHighScoreController final : public ZDTableSequenceControllerHelper, public ZDHighScorePageBase {
 public:
  // The time scopes (timeScope) and what each asks the server for, in days (0: all time).
  static constexpr unsigned kToday = 0;
  static constexpr unsigned kThisWeek = 1;
  static constexpr unsigned kAllTime = 2;
  static constexpr unsigned kScopeDays[3] = {1, 7, 0};

  static ns::Ref<ZDHighScoreController> page();

  void setLeaderboard(ns::Ref<ZDLeaderboard> leaderboard) override { mLeaderboard = std::move(leaderboard); }
  ZDLeaderboard* leaderboard() const { return mLeaderboard.get(); }
  ZDGameProfilePageInfo* gameProfileInfo() const { return mGameProfileInfo.get(); }
  void setGameProfileInfo(ns::Ref<ZDGameProfilePageInfo> info) { mGameProfileInfo = std::move(info); }
  unsigned timeScope() const { return mTimeScope; }
  bool loadingInProcess() const { return mLoadingInProcess; }
  // Whether the scores page belongs to the game's own leaderboards (where score data downloads).
  bool isLocalGamePage() const;

  // Table hooks.
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override { return mNoDataFoundMessage; }
  bool allowPagination() override { return false; }
  bool usePlainTableSectionHeaders() override { return true; }
  std::optional<std::string> getTableHeaderControllerName() override { return "TabbedPageHeader"; }
  void onTableHeaderCreated(ui::ViewController* header) override;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void viewWillAppear(bool animated) override;

  // The tabs.
  void setTimeScopingAll() { changeTimeScope(kAllTime); }
  void setTimeScopingDay() { changeTimeScope(kToday); }
  void setTimeScopingWeek() { changeTimeScope(kThisWeek); }
  // The map button: page "Mapping" for the board, asking for the scores near the player.
  void clickedMap();
  // Sent by a row's download button.
  void downloadBlobForHighScore(ns::Ref<ZDHighScore> highScore);

 protected:
  void viewDidLoad() override;

 private:
  ZDHighScoreController();
  ~ZDHighScoreController() override;

  void changeTimeScope(unsigned scope);
  void startLoad();
  void onFriendsLoadSuccess(const ns::Value& series, const ns::Value& generation);
  void onGlobalLoadSuccess(const ns::Value& series, const ns::Value& generation);
  void onLoadFailed(const ns::Value& failure, const ns::Value& generation);
  void checkLoadFinished();
  // Ends the load under way; starts the one a tab asked for meanwhile. True when one started.
  bool startAskedForLoad();
  bool isCurrentGeneration(const ns::Value& generation) const;
  void onBlobDownloadedForHighScore(const ns::Value& highScore, const ns::Value& unused);
  void onBlobFailedDownloading(const ns::Value& failure, const ns::Value& unused);
  std::string leaderboardId() const;
  std::string leaderboardName() const;

  ns::Ref<ZDLeaderboard> mLeaderboard;
  ns::Ref<ZDGameProfilePageInfo> mGameProfileInfo;
  std::string mNoDataFoundMessage;
  ns::Ref<ZDPaginatedSeries> mFriendResources;
  ns::Ref<ZDPaginatedSeries> mGlobalResources;
  unsigned mTimeScope = kAllTime;
  bool mLoadingInProcess = false;
  // The load under way: its scope and generation.
  unsigned mLoadTimeScope = kAllTime;
  long long mLoadGeneration = 0;
  bool mObservingGameCenter = false;
};
