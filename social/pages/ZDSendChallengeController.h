// ZDSendChallengeController: the page on which the player picks friends and sends a challenge (page
// "SendChallenge"), also the re-challenge page after a won multi-attempt challenge. This least form
// draws nothing: it lists the friends it may challenge, sends to the chosen ones (the game's data,
// or the result data when answering a challenge), tells the game's challenge delegate how many were
// challenged and closes. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/common/ZDCallbackable.h"
#include "ns/Value.h"
#include "services/ZDPaginatedSeries.h"
#include "services/ZDRequestHandle.h"
#include "services/ZDSendChallengePage.h"
#include "ui/ViewController.h"

class ZDSendChallengeController final : public ui::ViewController, public ZDSendChallengePage, public ZDCallbackable {
 public:
  static ns::Ref<ZDSendChallengeController> page();

  void setChallengeDefinitionId(const std::string& definitionId) override { challengeDefinitionId_ = definitionId; }
  const std::string& challengeDefinitionId() const { return challengeDefinitionId_; }
  void setChallengeText(const std::string& text) override { challengeText_ = text; }
  const std::string& challengeText() const { return challengeText_; }
  void setChallengeData(const std::optional<ns::Data>& data) override { challengeData_ = data; }
  const std::optional<ns::Data>& challengeData() const { return challengeData_; }
  void setResultData(const std::optional<ns::Data>& data) override { resultData_ = data; }
  const std::optional<ns::Data>& resultData() const { return resultData_; }
  void setUserChallenge(ns::Ref<ZDChallengeToUser> challenge) override { userChallenge_ = std::move(challenge); }
  const ns::Ref<ZDChallengeToUser>& userChallenge() const { return userChallenge_; }
  void setIsCompleted(bool completed) override { isCompleted_ = completed; }
  bool isCompleted() const { return isCompleted_; }
  // Closes the dashboard content this page is shown in.
  void cancel() override;

  // One page of the friends to challenge; the first challenge's sender is passed when the player
  // answers a completed challenge. The reply's users land in users().
  ns::Ref<ZDRequestHandle> loadUsersToChallenge(int pageIndex);
  const ns::Ref<ZDPaginatedSeries>& users() const { return users_; }
  // Sends the challenge to the chosen user ids; on success the game hears the count and the page
  // closes.
  ns::Ref<ZDRequestHandle> sendToUsers(const std::vector<std::string>& userIds,
                                       const std::optional<std::string>& userMessage);

  bool canReceiveCallbacksNow() override { return true; }
  void _usersLoaded(const ns::Value& series, const ns::Value& unused);
  void _sent(const ns::Value& series, const ns::Value& count);
  void _sendFailed(const ns::Value& loader, const ns::Value& unused);

 private:
  ZDSendChallengeController() = default;
  ~ZDSendChallengeController() override = default;

  std::string challengeDefinitionId_;
  std::string challengeText_;
  std::optional<ns::Data> challengeData_;
  std::optional<ns::Data> resultData_;
  ns::Ref<ZDChallengeToUser> userChallenge_;
  bool isCompleted_ = false;
  ns::Ref<ZDPaginatedSeries> users_;
};
