// ZDChallengeListController: the player's challenges (page "ChallengeList"), as one of three lists:
// the pending challenges (type 0), the history of one challenge type (type 1) and the challenge
// types with the player's wins and losses (type 2). Types 0 and 2 carry a tabbed header ("Pending",
// "History"); a type's row pushes its history, a challenge's row its detail page ("ChallengeDetail").
// The counts are against the stack's compared user when there is one; a change of users reloads.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/challenges/ZDChallengeDefinitionStats.h"

class ZDChallengeListController final : public ZDTableSequenceControllerHelper,
                                        public ZDProfileUsersListener {
 public:
  enum ListType : int { kPending = 0, kTypeHistory = 1, kTypes = 2 };
  static constexpr const char* kSectionHeaderViewName = "ChallengeListSectionHeaderView";
  static constexpr int kSectionHeaderTitleTag = 1;

  static ns::Ref<ZDChallengeListController> page();

  int listType() const { return mListType; }
  void setListType(int type) { mListType = type; }
  const std::optional<std::string>& clientApplicationId() const { return mClientApplicationId; }
  void setClientApplicationId(std::optional<std::string> id) { mClientApplicationId = std::move(id); }
  const ns::Ref<ZDChallengeDefinitionStats>& challengeDefinitionStats() const {
    return mChallengeDefinitionStats;
  }
  void setChallengeDefinitionStats(ns::Ref<ZDChallengeDefinitionStats> stats) {
    mChallengeDefinitionStats = std::move(stats);
  }
  // A tab's choice: the list type, then a reload from the server.
  void showListType(int type);

  std::optional<std::string> getTableHeaderControllerName() override;
  void onTableHeaderCreated(ui::ViewController* header) override;
  bool usePlainTableSectionHeaders() override { return true; }
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onSectionsCreated(std::optional<Sections>& sections) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  std::string getNoDataFoundMessage() override;
  ns::Ref<ui::View> createPlainTableSectionHeader(int section) override;
  void profileUsersChanged(ZDUser* user, ZDUser* comparedToUser) override;

 private:
  ZDChallengeListController() = default;
  ~ZDChallengeListController() override = default;

  int mListType = kPending;
  std::optional<std::string> mClientApplicationId;
  ns::Ref<ZDChallengeDefinitionStats> mChallengeDefinitionStats;
};
