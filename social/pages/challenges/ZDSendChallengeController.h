// ZDSendChallengeController: the page on which the player picks friends and sends a challenge (page
// "SendChallenge", under the "SendChallengeHeader"), also the result page of a won multi-attempt
// challenge (result mode, under the "CompletedChallengeHeader"), which sends the attempt back to
// the challenger. The friends are a checklist of "SelectableUser" rows; the selection keeps the
// order of the ticks. A send tells the game's challenge delegate (userSentChallenges, then the
// count) and closes; a failed send keeps the page and its selection. After the first page of
// friends was asked for, every refresh waits 5.0 s behind the loading screen. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/pages/common/ZDRefreshStall.h"
#include "social/pages/common/ZDUserSelection.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/challenges/ZDSendChallengePage.h"
#include "social/services/common/ZDUser.h"

class ZDSendChallengeController final : public ZDTableSequenceControllerHelper,
                                        public ZDSendChallengePage,
                                        public ZDFramedNavigationControllerBehavior {
 public:
  static constexpr double kRefreshStall = ZDRefreshStall::kDelay;

  static ns::Ref<ZDSendChallengeController> page();

  void setChallengeDefinitionId(const std::string& definitionId) override {
    mChallengeDefinitionId = definitionId;
  }
  const std::string& challengeDefinitionId() const { return mChallengeDefinitionId; }
  void setChallengeText(const std::string& text) override { mChallengeText = text; }
  const std::string& challengeText() const { return mChallengeText; }
  void setChallengeData(const std::optional<ns::Data>& data) override { mChallengeData = data; }
  const std::optional<ns::Data>& challengeData() const { return mChallengeData; }
  void setResultData(const std::optional<ns::Data>& data) override { mResultData = data; }
  const std::optional<ns::Data>& resultData() const { return mResultData; }
  void setHiddenText(std::optional<std::string> text) { mHiddenText = std::move(text); }
  void setUserChallenge(ns::Ref<ZDChallengeToUser> challenge) override {
    mUserChallenge = std::move(challenge);
  }
  const ns::Ref<ZDChallengeToUser>& userChallenge() const { return mUserChallenge; }
  void setIsCompleted(bool completed) override { mIsCompleted = completed; }
  bool isCompleted() const { return mIsCompleted; }
  const std::vector<ns::Ref<ZDUser>>& selectedUsers() const { return mSelectedUsers.users(); }

  // Ticks or unticks the user's row; nothing when the user has no row in the table.
  void toggleSelectionOfUser(const ZDUser& user);
  // The send button: to the selected friends with the recorded shot.
  void submitChallenge();
  // "Send Result As Challenge": the attempt's data, in response to the played challenge.
  void submitChallengeBack();
  // "Try Again": the dashboard closes and the game restarts the challenge.
  void tryChallengeAgain();
  // Closes the dashboard and tells the game the page closed (also the close button).
  void cancel() override { closeSendScreen(); }
  static void closeSendScreen();

  bool shouldShowNavBar() override { return true; }
  bool canReceiveCallbacksNow() override { return true; }
  bool usePlainTableSectionHeaders() override { return true; }
  std::optional<std::string> getTableHeaderControllerName() override;
  void onTableHeaderCreated(ui::ViewController* header) override;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onSectionsCreated(std::optional<Sections>& sections) override;
  std::string getNoDataFoundMessage() override;
  ns::Ref<ui::ViewController> getNoDataFoundViewController() override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void onCell(ZDTableCellHelper& cell, ns::Object* resource) override;
  // At once until the first page was asked for; then 5.0 s later, behind the loading screen.
  void reloadDataFromServer() override;

  void _sent(const ns::Value& series, const ns::Value& unused);
  void _sendFailed(const ns::Value& failure, const ns::Value& unused);

 private:
  ZDSendChallengeController() = default;
  ~ZDSendChallengeController() override = default;

  // The alert's checks, then the request with the data and the challenge it answers.
  void send(const std::optional<ns::Data>& data, const std::optional<std::string>& inResponseTo);
  // The header's message; its placeholder when the field shows nothing (ZDFieldText::isBlank).
  std::string userMessage() const;

  std::string mChallengeDefinitionId;
  std::string mChallengeText;
  std::optional<ns::Data> mChallengeData;
  std::optional<ns::Data> mResultData;
  std::optional<std::string> mHiddenText;
  ns::Ref<ZDChallengeToUser> mUserChallenge;
  bool mIsCompleted = false;
  ZDUserSelection mSelectedUsers;
  ZDRefreshStall mRefreshStall;
};
