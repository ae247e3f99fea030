// ZDChallengeDetailController: one challenge and the people who received it (page
// "ChallengeDetail", title "Challenge"), under the "ChallengeDetailHeader". The local player's copy
// of the challenge comes with the recipients. Accepting it (the header's start button) warns about a
// one-shot challenge ("One Shot Challenge", one "OK"), downloads the data when the challenge uses
// any, and starts the game only once both the warning is gone and the data is in, in either order:
// the dashboard closes and the game's challenge delegate gets the challenge and its data. A failed
// download shows "Error downloading data" and starts nothing.
//
//   idle --acceptChallenge--> waiting for {alert dismissed, data downloaded} (each only when it
//   applies) --both--> startChallenge --> idle (data released). Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ui/alerts/AlertView.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/challenges/ZDChallengeDetailPage.h"
#include "social/services/challenges/ZDChallengeToUser.h"

class ZDChallengeDetailController final : public ZDTableSequenceControllerHelper,
                                          public ZDChallengeDetailPage,
                                          public ui::AlertViewDelegate {
 public:
  static ns::Ref<ZDChallengeDetailController> page();

  void setChallengeId(const std::string& challengeId) override { mChallengeId = challengeId; }
  const std::string& challengeId() const override { return mChallengeId; }
  const std::optional<std::string>& clientApplicationId() const { return mClientApplicationId; }
  void setClientApplicationId(std::optional<std::string> id) { mClientApplicationId = std::move(id); }
  // The local player's copy of the challenge; null until the recipients arrive.
  const ns::Ref<ZDChallengeToUser>& userChallenge() const { return mUserChallenge; }
  void setUserChallenge(ns::Ref<ZDChallengeToUser> challenge) { mUserChallenge = std::move(challenge); }

  // The header's start button.
  void acceptChallenge();
  // Hides the loading screen, closes the dashboard and hands the game the challenge and the data;
  // with no delegate that takes a launch, only the loading screen goes.
  void startChallenge();
  const ns::Ref<ui::AlertView>& oneShotAlert() const { return mOneShotAlert; }

  std::optional<std::string> getTableHeaderControllerName() override {
    return std::string("ChallengeDetailHeader");
  }
  bool usePlainTableSectionHeaders() override { return true; }
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onResourcesDownloaded(ZDPaginatedSeries& series) override;
  void onSectionsCreated(std::optional<Sections>& sections) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  std::string getNoDataFoundMessage() override;
  void viewWillAppear(bool animated) override;

  void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;
  void _dataDownloaded(const ns::Value& data, const ns::Value& unused);
  void _dataFailed(const ns::Value& unused, const ns::Value& unusedToo);

 private:
  ZDChallengeDetailController() = default;
  ~ZDChallengeDetailController() override;

  // Whether the game may start: no warning up, and the data in when the challenge uses any.
  bool isReadyToStart() const;

  std::string mChallengeId;
  std::optional<std::string> mClientApplicationId;
  ns::Ref<ZDChallengeToUser> mUserChallenge;
  std::optional<ns::Data> mChallengeData;
  ns::Ref<ui::AlertView> mOneShotAlert;
};
