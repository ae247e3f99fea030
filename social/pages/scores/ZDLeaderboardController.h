// ZDLeaderboardController: the leaderboards of one application (page "Leaderboard", title
// "Leaderboards"), one "Leaderboard" cell each; a row pushes the board's scores page ("HighScore").
// The list is compared with another player when the page's stack has a compared user; the cells
// are chosen afresh whenever that changes. Whoever pushes the page gives it the application.
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/pages/gametab/ZDGameProfilePushTarget.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

class ZDLeaderboardController final : public ZDTableSequenceControllerHelper,
                                      public ZDProfileUsersListener,
                                      public ZDGameProfilePushTarget {
 public:
  static ns::Ref<ZDLeaderboardController> page();

  ZDGameProfilePageInfo* gameProfileInfo() const { return mGameProfileInfo.get(); }
  void setGameProfileInfo(ns::Ref<ZDGameProfilePageInfo> info) { mGameProfileInfo = std::move(info); }
  void takeGameProfileInfo(ZDGameProfilePageInfo* info) override { setGameProfileInfo(ns::Ref<ZDGameProfilePageInfo>(info)); }
  // Whether the last request was made comparing with another player.
  bool isComparison() const { return mIsComparison; }

  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void profileUsersChanged(ZDUser* user, ZDUser* comparedToUser) override;

 private:
  ZDLeaderboardController();
  ~ZDLeaderboardController() override;

  ns::Ref<ZDGameProfilePageInfo> mGameProfileInfo;
  bool mIsComparison = false;
};
