// ZDCompletedChallengeHeaderController: the result page of a finished attempt (page
// "CompletedChallengeHeader"). This least form draws nothing; its "Try Again" closes the dashboard
// and tells the game's challenge delegate to restart the challenge. Main thread.
#pragma once

#include "services/ZDChallengeToUser.h"
#include "services/ZDCompletedChallengeHeaderPage.h"

class ZDCompletedChallengeHeaderController final : public ZDCompletedChallengeHeaderPage {
 public:
  static ns::Ref<ZDCompletedChallengeHeaderController> page();

  void setSendChallengeController(ns::Ref<ZDSendChallengePage> sendPage) override { sendPage_ = std::move(sendPage); }
  const ns::Ref<ZDSendChallengePage>& sendChallengeController() const { return sendPage_; }
  void setChallenge(ns::Ref<ZDChallengeToUser> challenge) override { challenge_ = std::move(challenge); }
  const ns::Ref<ZDChallengeToUser>& challenge() const { return challenge_; }
  void cancel() override;
  // "Try Again".
  void tryAgain();

 private:
  ZDCompletedChallengeHeaderController() = default;
  ~ZDCompletedChallengeHeaderController() override = default;

  ns::Ref<ZDSendChallengePage> sendPage_;
  ns::Ref<ZDChallengeToUser> challenge_;
};
