// ZDAchievementListController: the achievements of one application (page "AchievementList", title
// "Achievements"), page by page, for the signed-in player ("AchievementProgressionList" cells) or
// compared with another ("AchievementCompareList" cells under a "DefaultLeading" cell that shows
// the application and both players). Whoever pushes the page gives it the application and, after
// the push, sends postPushAchievementListController, which chooses the cell. Main thread.
#pragma once

#include <string>

#include "social/core/hooks/ZDAchievementListPageBase.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/pages/gametab/ZDGameProfilePushTarget.h"

class ZDAchievementListController final : public ZDTableSequenceControllerHelper,
                                          public ZDAchievementListPageBase,
                                          public ZDProfileUsersListener,
                                          public ZDGameProfilePushTarget {
 public:
  static ns::Ref<ZDAchievementListController> page();

  const std::string& applicationName() const { return mApplicationName; }
  void setApplicationName(std::string name) { mApplicationName = std::move(name); }
  const std::string& applicationId() const { return mApplicationId; }
  void setApplicationId(std::string id) { mApplicationId = std::move(id); }
  const std::string& applicationIconUrl() const { return mApplicationIconUrl; }
  void setApplicationIconUrl(std::string url) { mApplicationIconUrl = std::move(url); }
  // The game's name, id and icon from its profile.
  void takeGameProfileInfo(ZDGameProfilePageInfo* info) override;

  void postPushAchievementListController() override;
  // The cell the page maps achievements to: "AchievementCompareList" when the stack compares the
  // player with someone other than the player, else "AchievementProgressionList".
  std::string achievementCellName() const;

  void populateResourceMap(ZDResourceControllerMap&) override {}
  std::optional<std::string> getLeadingCellControllerNameForSection(ZDTableSectionDescription&) override;
  void onLeadingCellWasLoaded(ZDTableCellHelper& cell, ZDTableSectionDescription& section) override;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  std::string getNoDataFoundMessage() override { return "There are no achievements for " + mApplicationName; }
  void profileUsersChanged(ZDUser* user, ZDUser* comparedToUser) override;

 private:
  ZDAchievementListController();
  ~ZDAchievementListController() override;

  std::string mApplicationName;
  std::string mApplicationId;
  std::string mApplicationIconUrl;
};
